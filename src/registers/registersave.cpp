/*
 * Turns a save result into the message for the user and the focus for the next try, and gives the
 * caller a plain yes or no.
 */
#include "registers/registersave.h"

#include "core/prompter.h"

#include <QWidget>

namespace {

// Text and box are independent: an empty text shows no message, yet the box still takes the focus.
void tell(const QString &text, QWidget *box) {
    if (!text.isEmpty())
        prompter().info(text);
    if (box)
        box->setFocus();
}

} // namespace

bool AnswerSaveResult(const RegisterController &controller, RegisterController::SaveResult result,
                      const SaveRefusal &refusal) {
    switch (result) {
    case RegisterController::SaveResult::Saved:
        return true;
    case RegisterController::SaveResult::DuplicateCode:
        tell(refusal.duplicateCode, refusal.duplicateCodeBox);
        return false;
    case RegisterController::SaveResult::EmptyCode:
        tell(refusal.emptyCode, refusal.emptyCodeBox);
        return false;
    case RegisterController::SaveResult::NotEditing:
        return false;
    case RegisterController::SaveResult::TooLong:
        // The controller words this message, and its tooLong() record names the column.
        // boxOfColumn is tested before use because calling an empty std::function throws.
        prompter().warning(controller.refusalMessage());
        if (refusal.boxOfColumn && controller.tooLong())
            if (QWidget *box = refusal.boxOfColumn(controller.tooLong()->column))
                box->setFocus();
        return false;
    case RegisterController::SaveResult::ProtectedCode:
    case RegisterController::SaveResult::NotANumber:
    case RegisterController::SaveResult::Failed:
        // These three results share the cannotSave text below and move no focus.
        break;
    }
    tell(refusal.cannotSave, nullptr);
    return false;
}
