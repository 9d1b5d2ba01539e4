#pragma once

#include "platform/fakeprintoutput.h"
#include "print/bandedreport.h"
#include "print/documentsnapshot.h"
#include "print/reportoutput.h"
#include "testsupport.h"

#include <QDir>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

// What the print tests read prepared pages with and build published documents from.
namespace printtest {

// The text of the first element of that name on the page; "<absent>" when none is placed.
QString text(const PreparedPage &page, const char *name);
// Whether an element of that name is placed on the page.
bool shown(const PreparedPage &page, const char *name);

// A row of these fields and values.
SnapshotRecord record(std::initializer_list<std::pair<const char *, QVariant>> values);
// A document as a window publishes it: the header, count lines made by line(i) for i from 0, and the
// masked fields shown with "#,##0.00".
DocumentSnapshot document(const SnapshotRecord &header, int count, const std::function<SnapshotRecord(int)> &line,
                          const QStringList &masked);
// The code of line i: the prefix and the line's number from 1 in three digits ("G001").
QString lineCode(const char *prefix, int i);

} // namespace printtest

// The state every print form test starts from: the program's first values, no published document,
// Thai screen and bill language.
void ResetPrintState();
// What the two sales-document form tests share on top of it: the state after start-up, a VAT shop,
// documents of the sales-document window, plain paper with frame and amounts, codes rather than line
// numbers, the date printed, no logo and the first four shop lines.
void SetSalesDocumentPrintState();

// A print form under test, inherited by the form's test class: init() makes form_, cleanup() calls
// stopPrintForm().
template <class Form> class PrintFormFixture {
protected:
    std::unique_ptr<Form> form_;

    // The form goes, then the published documents and any print output set by a test.
    void stopPrintForm() {
        form_.reset();
        ClearPrintSnapshots();
        setPrintOutput(nullptr);
    }
};

// A register window that prints, inherited by its test class: a fresh database whose folder is the
// current folder, a scripted prompter and a fake print output writing a PDF in that folder. The window
// is made by the test and deleted by stopRegisterPrint().
template <class Window> class RegisterPrintFixture {
protected:
    std::unique_ptr<TestDb> t;
    std::unique_ptr<ScopedCurrentDir> cwd;
    std::unique_ptr<ScriptedPrompter> p;
    std::unique_ptr<FakePrintOutput> out;
    QPointer<Window> w;

    // For init(), after the program-wide state is set: false when the database could not be made.
    bool startRegisterPrint(const QString &pdfName) {
        t = std::make_unique<TestDb>();
        if (!t->ok())
            return false;
        cwd = std::make_unique<ScopedCurrentDir>(t->folder());
        p = std::make_unique<ScriptedPrompter>();
        out = std::make_unique<FakePrintOutput>();
        out->pdfPath = QDir(t->folder()).filePath(pdfName);
        setPrintOutput(out.get());
        return true;
    }
    // For cleanup(): the window, the print output, the prompter, the folder and the database go, in
    // that order.
    void stopRegisterPrint() {
        if (w)
            w->close();
        delete w.data();
        setPrintOutput(nullptr);
        out.reset();
        p.reset();
        cwd.reset();
        t.reset();
    }
};
