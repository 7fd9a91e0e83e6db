/*
 * Runs both test classes in turn under one QApplication; failures add up, and any failure makes
 * the exit code 1.
 */
#include "FontsTest.h"
#include "platform/drawing/Fonts.h"
#include "JpegImageTest.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    TestJpegImage jpeg;
    failed += QTest::qExec(&jpeg, argc, argv);
    TestFonts fonts;
    failed += QTest::qExec(&fonts, argc, argv);
    return failed ? 1 : 0;
}
