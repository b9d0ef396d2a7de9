#pragma once
// Opening the display for a run with windows. When the display cannot be opened (the
// X server named by DISPLAY is not there, the session has ended), Qt would abort the
// program with its own lines; instead the program says so in one line on standard
// error and ends with the exit status kNoDisplayStatus.
//
//   {
//       DisplayOpening opening("ferrovo");
//       app = std::make_unique<QApplication>(argc, argv);
//   }   // opened: Qt's messages of the opening are passed on as usual
namespace vel {

inline constexpr int kNoDisplayStatus = 2;

class DisplayOpening {
public:
    // program: the name that starts the line. `instead`, when given, is called first
    // when the display cannot be opened: a program that can do without its windows
    // starts again on the console there (and does not return); when it returns, the
    // line is said and the program ends as without it.
    explicit DisplayOpening(const char* program, void (*instead)() = nullptr);
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;
};

// The display the windows would open on, as the environment names it: WAYLAND_DISPLAY
// or DISPLAY, empty when neither is set.
const char* DisplayName();

}  // namespace vel
