#pragma once
// An editor over an in-memory text, with scripted dialogs, a recording window and the
// settings in a registry file of the test's own.
#include <gtest/gtest.h>

#include "ferrovo/editor/EditorFakes.h"
#include "ferrovo/editor/text/PlainTextBuffer.h"
#include "ferrovo/editor/text/TEditfrm.h"
#include "support/TestEnvironment.h"

class EditorTest : public testing::Test {
protected:
    EditorTest() {
        re.OnChange = [this] { editor.reChange(); };
    }

    // Opens a file holding bytes as the editor does.
    void Open(const std::string& bytes) {
        WriteFile(File(), bytes);
        ASSERT_TRUE(editor.LoadFile(File()));
        editor.FormShow();
    }
    std::string File() const { return dir.File("edit.txt"); }

    TempDir dir;
    vel::PlainTextBuffer re;
    vel::Bookmarks bookmarks;
    RecordingEditorView view;
    ScriptedEditorDialogs dialogs;
    vel::RegistryEditorSettings settings{dir.File("registry.reg")};
    vel::FindState find;
    vel::TEditfrm editor{{re, bookmarks, view, dialogs, settings, find}};
};
