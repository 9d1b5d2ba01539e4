#pragma once

#include <functional>

// Runs a window test on the screens shops use, 1366 x 768 and 1024 x 768: each size in a process of
// its own (the program run again with KESTROM_SHOP_SCREEN set), the test platform given that one
// screen. run() makes the test object and runs it once the application stands. Gives the number of
// failed runs, or run()'s result in a child.
int RunOnShopScreens(int argc, char **argv, const std::function<int(int argc, char **argv)> &run);
