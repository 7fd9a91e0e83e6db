#pragma once
// Waiting in Qt tests for what the event loop brings: the same as Qt's QTRY_COMPARE and
// QTRY_VERIFY (events processed for up to 5 s until the condition holds, then the check with
// its usual failure message). Qt 6.8's own macros narrow their timeout from a 64-bit duration
// to int inside the expansion, which -Wconversion reports at every use in our code.

#include <QTest>

#define WAIT_COMPARE(actual, expected)                                            \
    do {                                                                          \
        static_cast<void>(QTest::qWaitFor([&] { return (actual) == (expected); })); \
        QCOMPARE(actual, expected);                                               \
    } while (false)

#define WAIT_VERIFY(condition)                                                    \
    do {                                                                          \
        static_cast<void>(QTest::qWaitFor([&] { return bool(condition); }));      \
        QVERIFY(condition);                                                       \
    } while (false)
