// spellpath: the program's entry point. Everything else lives in app/ (command line, runners).
#include "app/App.h"

int main(int argc, char** argv) { return RunApp(argc, argv); }
