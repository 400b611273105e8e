// spellpath: the program's entry point. Everything else lives in app/ (command line, runners).
#include <SDL_main.h>  // on phones SDL starts the program through its own entry point

#include "app/App.h"

int main(int argc, char** argv) {
    return RunApp(argc, argv);
}
