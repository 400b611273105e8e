// App: what main() runs: parse the command line, then check content, run headless or open a window.
#pragma once

int RunApp(int argc, char** argv);
