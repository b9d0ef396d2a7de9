// Window places kept in the settings: restored for windows that can be resized and
// for dialogs, centred without a stored place, kept on the screen, and stored back.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <map>
#include <string>

#include "platform/SectionStore.h"
#include "ui/qt/FormPosition.h"

using namespace vel;

namespace {

// An in-memory SectionStore that keeps each value under the key "section\name", so a test can put
// a stored place in directly and read back what was written.
class MapStore : public SectionStore {
public:
    // A key that was never written gives def, so an empty store sends RestoreFormPos to its
    // default place.
    std::string ReadString(const std::string& section, const std::string& name,
                           const std::string& def) const override {
        auto found = values.find(section + "\\" + name);
        return found == values.end() ? def : found->second;
    }
    void WriteString(const std::string& section, const std::string& name, const std::string& value) override {
        // Writing the same section and name again replaces the earlier value.
        values[section + "\\" + name] = value;
    }
    std::map<std::string, std::string> values;
};

// The primary screen's available area. The expected places below are written from its origin and
// size, so they hold on any screen.
QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The four numbers of a place, compared one by one so that a failure shows which of them differs.
struct Placed {
    int left, top, width, height;
};

Placed PlaceOf(const QWidget& w) { return {w.x(), w.y(), w.width(), w.height()}; }

// name labels every failing expectation, so a failure inside a loop of cases shows which case
// failed.
void ExpectPlace(const QWidget& w, Placed expected, const std::string& name) {
    Placed got = PlaceOf(w);
    EXPECT_EQ(got.left, expected.left) << name;
    EXPECT_EQ(got.top, expected.top) << name;
    EXPECT_EQ(got.width, expected.width) << name;
    EXPECT_EQ(got.height, expected.height) << name;
}

// A dialog-style window: the user cannot change its size.
void MakeDialog(QDialog& dialog) { dialog.setFixedSize(250, 120); }

// The two asserts make sure a 300 by 200 window at 10,20 fits on the area, so keeping it on the
// screen does not shift the expected place.
TEST(FormPosition, AStoredPlaceRestoresAllFourValuesOfAResizableWindow) {
    ASSERT_GE(Area().width(), 400);
    ASSERT_GE(Area().height(), 300);
    MapStore store;
    store.values["Settings\\Editfrm Position"] = "10,20,300,200";
    QWidget window;
    // The last four arguments are the default left, top, width and height, used only for the parts
    // that are not stored; here all four are stored.
    RestoreFormPos(window, "Editfrm", store, 0, 0, 550, 400);
    ExpectPlace(window, {Area().left() + 10, Area().top() + 20, 300, 200}, "resizable");
}

// A dialog of fixed size keeps its 250 by 120 and takes only the stored left and top; the stored
// 300,200 is ignored.
TEST(FormPosition, ADialogTakesOnlyLeftAndTop) {
    MapStore store;
    store.values["Settings\\Findfrm Position"] = "10,20,300,200";
    QDialog dialog;
    MakeDialog(dialog);
    RestoreFormPos(dialog, "Findfrm", store, 0, 0, 550, 400);
    ExpectPlace(dialog, {Area().left() + 10, Area().top() + 20, 250, 120}, "dialog");
}

TEST(FormPosition, WithoutAStoredPlaceTheDefaultsApplyAndZeroCentres) {
    const QRect area = Area();
    MapStore store;
    QWidget window;
    // A default left and top of 0,0 centres the window on the area. For example, on a 1920 by 1040
    // area at 0,0, a 300 by 200 window goes to (1920-300)/2 = 810 and (1040-200)/2 = 420.
    RestoreFormPos(window, "Editfrm", store, 0, 0, 300, 200);
    ExpectPlace(window,
                {area.left() + (area.width() - 300) / 2, area.top() + (area.height() - 200) / 2, 300, 200},
                "centred");
    QDialog dialog;
    MakeDialog(dialog);
    // The dialog is centred by its own fixed 250 by 120, not by the 550 by 400 defaults passed in.
    RestoreFormPos(dialog, "Findfrm", store, 0, 0, 550, 400);
    ExpectPlace(dialog,
                {area.left() + (area.width() - 250) / 2, area.top() + (area.height() - 120) / 2, 250, 120},
                "a dialog is centred with its own size");
    QWidget placed;
    // A default left and top other than 0,0 is used as given, with no centring.
    RestoreFormPos(placed, "Other", store, area.left() + 5, area.top() + 7, 300, 200);
    ExpectPlace(placed, {area.left() + 5, area.top() + 7, 300, 200}, "given place");
}

TEST(FormPosition, PartsThatAreMissingOrNoNumbersKeepTheDefaults) {
    // The stored texts below are whole places on a screen whose area starts at 0,0.
    ASSERT_EQ(Area().topLeft(), QPoint(0, 0));
    struct Case {
        const char* name;
        const char* stored;
        Placed expected;
    };
    // Each stored part that is missing or not a whole number falls back to its own default
    // (30,40,300,200), part by part. "11,x,250,150" keeps 11, 250 and 150 and takes the top of 40.
    // Parts past the fourth are ignored, and spaces or a leading plus sign still read as numbers.
    const Case cases[] = {
        {"only left and top", "11,12", {11, 12, 300, 200}},
        {"no number in the middle", "11,x,250,150", {11, 40, 250, 150}},
        {"empty text", "", {30, 40, 300, 200}},
        {"a fraction is no whole number", "11,12,250.5,150", {11, 12, 300, 150}},
        {"more than four parts", "11,12,250,150,99", {11, 12, 250, 150}},
        {"spaces around numbers", " 11, 12 ,250,150", {11, 12, 250, 150}},
        {"a sign", "+11,12,250,150", {11, 12, 250, 150}},
    };
    for (const Case& c : cases) {
        MapStore store;
        // The key is the form name followed by " Position", in the "Settings" section.
        store.values["Settings\\W Position"] = c.stored;
        QWidget window;
        RestoreFormPos(window, "W", store, 30, 40, 300, 200);
        ExpectPlace(window, c.expected, c.name);
    }
}

// A window not yet shown has no frame: the title bar the window manager adds is
// allowed for, so that its bottom edge (a status bar) stays on the area; one larger
// than the area shrinks to fit it.
TEST(FormPosition, AWindowIsKeptOnItsScreen) {
    const QRect area = Area();
    const int right = area.left() + area.width(), bottom = area.top() + area.height();
    // The style's title-bar height, which the expected places take from the room at the bottom of
    // the area.
    const int title = QWidget().style()->pixelMetric(QStyle::PM_TitleBarHeight);
    struct Case {
        const char* name;
        int left, top, width, height;
        Placed expected;
    };
    // For example, a 300 by 200 window stored at right-100, bottom-50 moves left to right-300 and
    // up to bottom-200-title. The window that is larger than the area keeps its left and top at
    // the area's corner.
    const Case cases[] = {
        {"above and left of the area",
         area.left() - 50,
         area.top() - 20,
         300,
         200,
         {area.left(), area.top(), 300, 200}},
        {"past the right and bottom edges",
         right - 100,
         bottom - 50,
         300,
         200,
         {right - 300, bottom - 200 - title, 300, 200}},
        {"larger than the area: it shrinks to fit, its title bar on it",
         area.left() + 10,
         area.top() + 10,
         area.width() + 100,
         area.height() + 100,
         {area.left(), area.top(), area.width(), area.height() - title}},
    };
    for (const Case& c : cases) {
        MapStore store;
        // The stored text is built as "left,top,width,height", so all four values come from the
        // case and the defaults play no part.
        store.values["Settings\\W Position"] = std::to_string(c.left) + "," + std::to_string(c.top) + "," +
                                               std::to_string(c.width) + "," + std::to_string(c.height);
        QWidget window;
        RestoreFormPos(window, "W", store, 0, 0, 100, 100);
        ExpectPlace(window, c.expected, c.name);
    }
    QWidget moved;
    // KeepFormOnScreen applies the same rule to a window placed directly. A 200 by 100 window at
    // right-10, bottom-10 ends at right-200, bottom-100-title.
    moved.setGeometry(right - 10, bottom - 10, 200, 100);
    KeepFormOnScreen(moved);
    ExpectPlace(moved, {right - 200, bottom - 100 - title, 200, 100}, "KeepFormOnScreen alone");
}

TEST(FormPosition, SavedPlacesRoundTripAndDialogsStoreNoSize) {
    const QRect area = Area();
    MapStore store;
    QWidget window;
    window.setObjectName("Editfrm");
    window.setGeometry(area.left() + 10, area.top() + 20, 300, 200);
    // With an empty form name, the window's object name "Editfrm" picks the key.
    SaveFormPos(window, "", store);  // the object name names the value
    // The place is stored as absolute screen coordinates in the same "left,top,width,height" text
    // that RestoreFormPos reads.
    EXPECT_EQ(store.values["Settings\\Editfrm Position"],
              std::to_string(area.left() + 10) + "," + std::to_string(area.top() + 20) + ",300,200");
    QWidget restored;
    RestoreFormPos(restored, "Editfrm", store, 0, 0, 550, 400);
    ExpectPlace(restored, {area.left() + 10, area.top() + 20, 300, 200}, "round trip");

    QDialog dialog;
    MakeDialog(dialog);
    dialog.move(area.left() + 10, area.top() + 20);
    SaveFormPos(dialog, "Findfrm", store);
    // For a dialog of fixed size, the width and height are stored as 0,0.
    EXPECT_EQ(store.values["Settings\\Findfrm Position"],
              std::to_string(area.left() + 10) + "," + std::to_string(area.top() + 20) + ",0,0");
}

TEST(FormPosition, AMaximisedWindowIsNeitherStoredNorMoved) {
    MapStore store;
    QWidget window;
    // The window starts 40 pixels above and left of the area. Left unmaximised, KeepFormOnScreen
    // would move it, which is what makes the unchanged position below meaningful.
    window.setGeometry(Area().left() - 40, Area().top() - 40, 300, 200);
    window.setWindowState(Qt::WindowMaximized);
    SaveFormPos(window, "Editfrm", store);
    // Saving a maximised window writes nothing at all.
    EXPECT_TRUE(store.values.empty());
    const QPoint before = window.pos();
    KeepFormOnScreen(window);
    EXPECT_EQ(window.pos(), before);
}

}  // namespace
