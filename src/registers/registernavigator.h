#pragma once

#include "ui/commonwidgets.h"

class RegisterController;

// What a click on the navigator DBNavigator1 does to a register's current row.
void MoveController(RegisterController &controller, NavigatorMove move);
