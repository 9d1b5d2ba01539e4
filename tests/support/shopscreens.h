#pragma once

#include <QRect>
#include <functional>

class QWidget;

// Runs a window test on the screens shops use, 1366 x 768 and 1024 x 768: each size in a process of
// its own (the program run again with KESTROM_SHOP_SCREEN set), the test platform given that one
// screen. run() makes the test object and runs it once the application stands. Gives the number of
// failed runs, or run()'s result in a child.
int RunOnShopScreens(int argc, char **argv, const std::function<int(int argc, char **argv)> &run);

// Whether the test runs under tests/under_window_manager.sh: on an X server with a window manager, whose
// screen is the size KESTROM_SHOP_SCREEN names. There both functions below run the test on that screen.
bool UnderWindowManager();

// Runs a test on one screen of the given place and size on the desktop: the test platform is given that
// screen before the application stands, and run() makes the test object and runs it. 1 when the
// screen cannot be set up as asked.
int RunOnScreen(int argc, char **argv, const QRect &screen, const std::function<int(int argc, char **argv)> &run);

// Waits until window stands as its user sees it, however long a busy machine takes to get it there: on the
// screen (exposed); under a window manager also framed by it (the frame's extents told) and left where the window
// manager and the program's own placing put it (its frame and place standing still for longer than that placing
// waits for a frame to stand); its layouts and the work its showing posted done. False when it never stands.
bool WaitUntilSettled(QWidget *window);
// Lets the layouts and the work posted by what was just done (a key, a page turned, a row filled) be done.
void SettleLayouts();
