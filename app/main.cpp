#include "App.h"
#include "Screenshot.h"

int main(int argc, char** argv) {
  sandbox::ProgramStart();  // the clock of --time-startup starts here
  return sandbox::RunApp(argc, argv);
}
