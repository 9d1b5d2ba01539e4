#pragma once

#include "registers/engine/registercontroller.h"

#include <QString>
#include <functional>

class QWidget;

// What a register window tells the user when its controller did not save. An empty text says nothing
// (a screen language with no text of its own); a null box takes no focus.
struct SaveRefusal {
    QString duplicateCode;
    QString emptyCode;
    QString cannotSave; // the file refused the write, or the code may not be written
    QWidget *duplicateCodeBox = nullptr;
    QWidget *emptyCodeBox = nullptr;
    // The box that holds a column's value: a text too long for its column takes the focus back there.
    std::function<QWidget *(const QString &column)> boxOfColumn;
};

// Answers a save's result: true when the row was saved; otherwise the user has been told why (an
// over-long text by the controller's own message) and the typed boxes stay for another try or Cancel.
bool AnswerSaveResult(const RegisterController &controller, RegisterController::SaveResult result,
                      const SaveRefusal &refusal);
