#pragma once

#include <QTest>

// A window system on a machine kept busy by other work can take seconds to bring a window to the front again
// after a message box closes, or to give it the focus. The tests that wait for such a thing wait up to this
// long, ending as soon as it holds: on a quiet machine they wait no longer than before.
constexpr int kWindowSystemPatience = 30000;

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, kWindowSystemPatience)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, kWindowSystemPatience)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, kWindowSystemPatience)
