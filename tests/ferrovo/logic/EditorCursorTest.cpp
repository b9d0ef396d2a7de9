// The cursor while the user edits: the hourglass of the conversion is gone once the
// editor has the text, whether the editing follows a conversion ("Edit after") or
// is a step of the automatic update.
#include <filesystem>

#include "ferrovo/logic/FrontEndFixture.h"

using namespace vel;

namespace {

class EditorCursorTest : public FrontEndTest {
protected:
    EditorCursorTest() {
        WriteFile(dir.File("notes.pdb"), fixture::Header("TEXtREAd"));
        // makedoc -d SOURCE TARGET
        FakeConverter("makedoc", "printf 'Some notes\\r\\n' > \"$3\"");
        dialogs.editor = [this](const std::string&, EditingFlags&) {
            busyWhileEditing.push_back(dialogs.busy);
        };
    }

    std::vector<bool> busyWhileEditing;
};

TEST_F(EditorCursorTest, TheEditorOpensWithTheNormalCursor) {
    const struct {
        const char* what;
        std::vector<std::string> args;
        bool pressOk;  // the automatic update starts by itself
    } cases[] = {
        {"Edit after", {"notes.pdb"}, true},
        {"an automatic update", {"/U", "notes.pdb"}, false},
    };
    Setting("EditDef", "1");
    for (const auto& c : cases) {
        busyWhileEditing.clear();
        std::vector<std::string> args = c.args;
        args.back() = dir.File(args.back());
        Run(args);
        if (c.pressOk) form->ConvertClick();
        ASSERT_EQ(busyWhileEditing.size(), 1u) << c.what;
        EXPECT_FALSE(busyWhileEditing[0]) << c.what << ": the hourglass is still showing over the editor";
        EXPECT_FALSE(dialogs.busy) << c.what << ": and after it";
        // The update keeps its unchanged text in the run's folder; no other test is to find it.
        if (form->Temporary().Made()) std::filesystem::remove_all(form->Temporary().Path());
    }
}

}  // namespace
