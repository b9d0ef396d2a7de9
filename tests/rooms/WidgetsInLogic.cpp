// Must not compile: a room without Qt (the windows' logic, the printout layout) does
// not reach a Widgets header.
#include <QWidget>

int main() { return 0; }
