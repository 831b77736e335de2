// A page of class shapes settles after one writing: the page written once
// reads and writes back the same text, wherever its elements lie. Reading
// grows a shape narrower than its minimum and moves the elements linked to
// it; two links between the same shapes that disagree about where they
// attach then move those elements on every reading where anything grows, so
// a page read back must find its shapes exactly as they were written.

#include "page/uml_entity_container.h"
#include "uml/class_diagram_setup.h"

#include "support/english_texts.h"
#include "support/gui_application.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class ClassShapesSettle : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qv_test::ensure_gui_application();
        qv_test::ensure_english_texts();
        register_class_diagrams();
    }
};

const std::string kPath = "/nonexistent-qv-test/pages/page.qvb";

const std::string kPageLine =
    "paper$20,820,700,,1,1,0,5,,index.html,0,192.168.0.100,10001,907318,50000,1,10001,0,1,,8,0,0,,1,"
    "16777215,0,0,0,0,1,,,0;\r\n";

// The text the page writes after reading `in`.
std::string read_and_write(const std::string& in)
{
    CUMLEntityContainer page;
    page.LoadFromData(in, kPath);
    std::string out;
    page.GetText(out, kPath);
    return out;
}

// A coordinate as a page file may hold it, with every digit it has.
std::string number(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// Two classes joined by two links that attach at different offsets, one of
// them of no width or no height so that reading grows it and the links move
// the other. `along` is the coordinate along the sides the links attach to
// (x for links between a bottom and a top side, y for links between a right
// and a left side); `across` the other one.
std::string linked_classes(bool vertical, double along, double across)
{
    const auto pos = [vertical](double a0, double c0, double a1, double c1) {
        return vertical ? number(a0) + "," + number(c0) + "," + number(a1) + "," + number(c1)
                        : number(c0) + "," + number(a0) + "," + number(c1) + "," + number(a1);
    };
    const std::string types = vertical ? "8,4" : "2,1";
    return kPageLine +
           "uml_class$VERSION#0,1;POSITION#1," + pos(along, across, along, across + 200) +
           ",;DEF#0,QvbI2,0;MISC#0,,;,,,0,,,0,0,0,Drives;\r\n"
           "uml_class$VERSION#0,1;POSITION#1," + pos(along, across + 300, along + 128, across + 364) +
           ",;DEF#0,QvbI3,0;MISC#0,,;,,,0,,,0,0,0,Runs;\r\n"
           "uml_line$VERSION#0,1;POSITION#1," + pos(along, across + 200, along, across + 300) +
           ",;DEF#0,QvbI8,0;MISC#0,,;,,,QvbI2,QvbI3," + types + ",0,,0,,,120,0,,,;\r\n"
           "uml_line$VERSION#0,1;POSITION#1," + pos(along, across + 200, along, across + 300) +
           ",;DEF#0,QvbI9,0;MISC#0,,;,,,QvbI2,QvbI3," + types + ",0,,0,,,0,0,,,;\r\n";
}

} // namespace

// A fuzzed page near the right edge of the canvas: a class read at x 1e30
// (held at 1e+08) grows, and two links to another class at offsets 120 and 0
// moved both classes one step of six significant digits to the left on every
// reading.
TEST_F(ClassShapesSettle, AFuzzedPageNearTheCanvasEdgeSettles)
{
    const std::string input =
        "\numl_class$DEF#0,QvbI1;\r\n"
        "uml_line$c;MISC#,;,,,QvbI2,b,2,1,,S,0,,,200,\r"
        "uml_class$POSITION#,1e30DEF#0,QvbI2;\r"
        "uml_line$MISC#0,,;,,,QvbI2,QvbI1,4,8,,A,,,,0,120\n"
        "uml_line$MISC#,;,,,QvbI2,QvbI1,4,8,Ar";
    const std::string first = read_and_write(input);
    const std::string second = read_and_write(first);
    EXPECT_EQ(second, first);
    EXPECT_EQ(read_and_write(second), second);
}

// Linked classes in steps of 37 from 0, from the powers of ten where six
// significant digits no longer hold every unit, from near the canvas edge and
// from beyond it (held at the edge), both signs, whole and with a fraction:
// each settles after one writing.
TEST_F(ClassShapesSettle, LinkedClassesSettleAfterOneWritingWhereverTheyLie)
{
    for (const bool vertical : {true, false}) {
        for (const double start : {0.0, 1.0e5, 1.0e6, 1.0e7, 5.0e7, 1.0e8 - 600, 1.0e15}) {
            for (const double sign : {1.0, -1.0}) {
                for (const double fraction : {0.0, 0.1}) {
                    for (int step = 0; step < 16; ++step) {
                        const double along = sign * start + step * 37 + fraction;
                        for (const double across : {300.0, -along}) {
                            SCOPED_TRACE(std::string(vertical ? "links bottom to top" : "links right to left") +
                                         " along " + number(along) + " across " + number(across));
                            const std::string first = read_and_write(linked_classes(vertical, along, across));
                            EXPECT_EQ(read_and_write(first), first);
                        }
                    }
                }
            }
        }
    }
}


// Pages whose reading grows a shape and so turns a link at a shape measured
// before it: the link then counts its offset the other way, so the page read
// measures its shapes again, and reads back as it was written.
// - A class 128 wide with a link read lying vertically although it attaches
//   at the class's right side, 180 from its top: the vertical link widens the
//   class to 184, which puts the link at the right side, horizontal, and that
//   link then asks for a height of 184 (a page edited by the fuzz target).
// - Classes sharing one name (a damaged page), one of no width at the canvas
//   edge, with a link at the top side 160 from the left and one at the right
//   side far below: each class grown moves the links of all of them.
TEST_F(ClassShapesSettle, AShapeGrownAfterItsLinkTurnedIsMeasuredAgain)
{
    struct Case {
        const char* what;
        std::string page;
        std::string firstShape;
    };
    const Case cases[] = {
        {"a link read across the side it attaches to",
         kPageLine + "uml_class$VERSION#0,1;POSITION#1,300,460,428,524,;DEF#0,QvbI2,0;MISC#0,,;,,,0,,,0,0,0,Drives;\r\n"
                     "uml_line$VERSION#0,1;POSITION#1,180,260,180,160,;DEF#0,QvbI7,0;MISC#0,,;,,,QvbI4,QvbI2,1,2,8,"
                     "ArialCE,16777215,,,40,180,,,commands;\r\n",
         "POSITION#1,300,460,484,644,"},
        {"classes sharing a name at the canvas edge",
         kPageLine + "uml_class$VERSION#0,1;POSITION#1,1e+08,260,1e+08,33028,;DEF#0,QvbI2,0;MISC#0,,;,,,0,,,0,0,0,Drives;\r\n"
                     "uml_class$VERSION#0,1;POSITION#1,1e+08,0,1e+08,160,;DEF#0,QvbI2,0;MISC#0,,;,,,0,,,0,0,0,Drives;\r\n"
                     "uml_line$VERSION#0,1;POSITION#1,220,260,220,260,;DEF#0,QvbI7,0;MISC#0,,;,,,QvbI,QvbI2,0,4,8,0,1,"
                     "180,260,180,160,;\r\n"
                     "uml_line$VERSION#0,1;POSITION#1,300,33027,520,33027,;DEF#0,QvbI8,0;MISC#0,,;,,,QvbI2,QvbI3,2,1,17,"
                     "ArialCE,16,0,0,12632256,0,0,0,0;\r\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string first = read_and_write(c.page);
        EXPECT_EQ(read_and_write(first), first);
        if (!c.firstShape.empty()) {
            EXPECT_NE(first.find(c.firstShape), std::string::npos) << first;
        }
    }
}
