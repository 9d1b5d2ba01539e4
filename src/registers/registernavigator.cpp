/*
 * Maps each navigator move to the controller's step of the same name; without a default, a new
 * NavigatorMove value would do nothing here.
 */
#include "registers/registernavigator.h"

#include "registers/engine/registercontroller.h"

void MoveController(RegisterController &controller, NavigatorMove move) {
    switch (move) {
    case NavigatorMove::First:
        controller.first();
        return;
    case NavigatorMove::Prior:
        controller.prior();
        return;
    case NavigatorMove::Next:
        controller.next();
        return;
    case NavigatorMove::Last:
        controller.last();
        return;
    }
}
