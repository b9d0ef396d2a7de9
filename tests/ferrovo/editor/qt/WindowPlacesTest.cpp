// The editor and its input form come back where they were closed: a place saved at
// closing is the place the next opening gets, however often the window is opened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlatformSurfaceEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "ferrovo/editor/EditorFakes.h"
#include "ferrovo/editor/qt/TEditfrmWindow.h"
#include "ferrovo/editor/qt/TFindfrmWindow.h"
#include "support/TestEnvironment.h"

namespace {

using vel::TEditfrmWindow;

struct Opened {
    QRect frame;
    QSize size;
    std::string stored;
    QPoint atCreation;  // where the window stood when its platform window was made
};

// Records where a window stands when its platform window is made. A window manager
// takes a place given before that as the place of the frame, and one given after it
// (once the window exists but has no frame yet) as the place of the inside: a window
// placed only then opens its title bar's height away from where it was closed.
class CreationWatch : public QObject {
public:
    explicit CreationWatch(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
    ~CreationWatch() override { qApp->removeEventFilter(this); }
    QPoint place;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PlatformSurface && watched == window_.windowHandle() &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated)
            place = window_.pos();
        return false;
    }

private:
    QWidget& window_;
};

class WindowPlacesTest : public testing::Test {
protected:
    std::string File() const { return dir.File("edit.txt"); }

    // Opens the editor once, lets it be moved to a place (the first time only), and
    // closes it: the frame and size it had and the value stored for it.
    Opened OpenEditor(std::optional<QPoint> moveTo) {
        TEditfrmWindow window(settings, &dialogs, find);
        EXPECT_TRUE(window.Open(File()));
        CreationWatch watch(window);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (moveTo) {
            window.move(*moveTo);
            window.resize(520, 330);
        }
        Opened opened{window.frameGeometry(), window.size(), {}, watch.place};
        window.close();
        opened.stored = settings.ReadText("Editfrm Position").value_or("");
        return opened;
    }

    Opened OpenTabSizePrompt(std::optional<QPoint> moveTo) {
        find.FindMode = vel::FindJob::fmTabSize;
        find.InputValue = "4";
        vel::TFindfrm form(find);
        vel::TFindfrmWindow window(form, settings);
        CreationWatch watch(window);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (moveTo) window.move(*moveTo);
        Opened opened{window.frameGeometry(), window.size(), {}, watch.place};
        window.reject();
        opened.stored = settings.ReadText("Findfrm Position").value_or("");
        return opened;
    }

    TempDir dir;
    vel::RegistryEditorSettings settings{dir.File("registry.reg")};
    ScriptedEditorDialogs dialogs;
    vel::FindState find;
};

TEST_F(WindowPlacesTest, TheEditorKeepsItsPlaceOverThreeOpenings) {
    WriteFile(File(), "text");
    const Opened moved = OpenEditor(QPoint(130, 90));
    EXPECT_EQ(moved.frame.topLeft(), QPoint(130, 90));
    for (int opening = 2; opening <= 4; ++opening) {
        const Opened again = OpenEditor(std::nullopt);
        EXPECT_EQ(again.frame, moved.frame) << "opening " << opening;
        EXPECT_EQ(again.size, QSize(520, 330)) << "opening " << opening;
        EXPECT_EQ(again.stored, moved.stored) << "opening " << opening;
        EXPECT_EQ(again.atCreation, QPoint(130, 90)) << "opening " << opening;
    }
    EXPECT_EQ(moved.stored, "130,90,520,330");
}

TEST_F(WindowPlacesTest, ThePromptKeepsItsPlaceOverThreeOpenings) {
    const Opened moved = OpenTabSizePrompt(QPoint(210, 160));
    EXPECT_EQ(moved.frame.topLeft(), QPoint(210, 160));
    EXPECT_EQ(moved.stored, "210,160,0,0");
    for (int opening = 2; opening <= 4; ++opening) {
        const Opened again = OpenTabSizePrompt(std::nullopt);
        EXPECT_EQ(again.frame, moved.frame) << "opening " << opening;
        EXPECT_EQ(again.stored, moved.stored) << "opening " << opening;
        EXPECT_EQ(again.atCreation, QPoint(210, 160)) << "opening " << opening;
    }
}

TEST_F(WindowPlacesTest, AFindPromptOpensAtItsDesignedPlace) {
    settings.WriteText("Findfrm Position", "300,300,0,0");
    find.FindMode = vel::FindJob::fmFind;
    vel::TFindfrm form(find);
    vel::TFindfrmWindow window(form, settings);
    CreationWatch watch(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(252, 135));
    EXPECT_EQ(watch.place, QPoint(252, 135));
}

}  // namespace
