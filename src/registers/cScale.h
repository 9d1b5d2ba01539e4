#pragma once

#include "ui/windowsupport.h"

#include "core/database.h"
#include "ui/commonwidgets.h"

#include <QPointer>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The five quantities from which the sale price levels apply: the one row of table scale. A
// settings window with an edit state only; sale windows opened and products saved afterwards take
// the new quantities.
class Tfscale : public QWidget {
    Q_OBJECT
public:
    explicit Tfscale(QWidget *parent = nullptr);
    ~Tfscale() override;

    QString RegisterEditMode() const { return editMode_; }

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5; // quantities of levels 1 .. 5
    QLabel *Label9;                                   // "level" heading
    QLabel *Label6;                                   // "number of units" heading
    QPushButton *SpeedButton3;                        // Edit
    QPushButton *SpeedButton6;                        // Cancel
    QPushButton *SpeedButton8;                        // Save
    QPushButton *SpeedButton2;                        // Exit
    QPushButton *SpeedButton11;                       // Refresh (hidden)
    QLabel *Image3;                                   // help picture
    QPlainTextEdit *Memo1;                            // note on the levels (hidden)

public slots:
    void SpeedButton3Click();
    void SpeedButton6Click();
    void SpeedButton8Click();
    void SpeedButton11Click();

protected:
    void FormActivate();
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void browse();
    void openTable();
    void setBoxesEditable(bool editable);
    void setButtons(bool editing);
    QList<QLineEdit *> boxes() const { return {Edit1, Edit2, Edit3, Edit4, Edit5}; }

    WindowConnection connection_{this};
    QString editMode_ = QStringLiteral("normal");
    qint64 rowId_ = -1;
};

namespace forms {
inline QPointer<Tfscale> fscale;
}
