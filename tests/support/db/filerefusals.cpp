/*
 * Lists the ways a print file can be refused and gives the message expected for each in Thai,
 * English or Lao. The markers are left in the texts for the caller to fill.
 */
#include "filerefusals.h"

const QList<FileRefusalCase> &FileRefusals() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const QList<FileRefusalCase> all = {{FileRefusal::DiskFull, "disk full"},
                                               {FileRefusal::FolderMissing, "folder missing"},
                                               {FileRefusal::FolderReadOnly, "folder read-only"},
                                               {FileRefusal::FileReadOnly, "file read-only"}};
    return all;
}

QString PrintRefusedText(FileRefusal refusal, ScreenLanguage language) {
    // The index into each texts array below, which must keep the order Thai, English, Lao. A
    // language that is neither English nor Lao takes the first.
    const int l = language == ScreenLanguage::English ? 1 : language == ScreenLanguage::Lao ? 2 : 0;
    switch (refusal) {
    case FileRefusal::DiskFull: {
        // Only %2 occurs here, and QString::arg() fills the lowest marker present, so the first
        // value passed to arg() would land on %2. The file's name must therefore be the one put
        // there.
        const QString texts[] = {QStringLiteral("พิมพ์ไม่สำเร็จ: ดิสก์เต็ม บันทึกไฟล์ %2 ไม่ได้"),
                                 QStringLiteral("Printing failed: the disk is full, %2 cannot be written"),
                                 QStringLiteral("ພິມບໍ່ສຳເລັດ: ດິສເຕັມ ບັນທຶກໄຟລ໌ %2 ບໍ່ໄດ້")};
        return texts[l];
    }
    case FileRefusal::FolderMissing: {
        const QString texts[] = {QStringLiteral("พิมพ์ไม่สำเร็จ: ไม่พบโฟลเดอร์ %1"),
                                 QStringLiteral("Printing failed: the folder %1 does not exist"),
                                 QStringLiteral("ພິມບໍ່ສຳເລັດ: ບໍ່ພົບໂຟນເດີ %1")};
        return texts[l];
    }
    case FileRefusal::FolderReadOnly: {
        const QString texts[] = {QStringLiteral("พิมพ์ไม่สำเร็จ: โฟลเดอร์ %1 เป็นแบบอ่านอย่างเดียว"),
                                 QStringLiteral("Printing failed: the folder %1 is read-only"),
                                 QStringLiteral("ພິມບໍ່ສຳເລັດ: ໂຟນເດີ %1 ເປັນແບບອ່ານໄດ້ຢ່າງດຽວ")};
        return texts[l];
    }
    case FileRefusal::FileReadOnly: {
        const QString texts[] = {QStringLiteral("พิมพ์ไม่สำเร็จ: ไฟล์ %2 เป็นแบบอ่านอย่างเดียว"),
                                 QStringLiteral("Printing failed: the file %2 is read-only"),
                                 QStringLiteral("ພິມບໍ່ສຳເລັດ: ໄຟລ໌ %2 ເປັນແບບອ່ານໄດ້ຢ່າງດຽວ")};
        return texts[l];
    }
    }
    // Reached only by a value without a case above; a new refusal needs its own case or it gets
    // this empty text.
    return {};
}
