#include <csignal>
#include <cstdio>

#include "desktop/app/command_line.h"
#include "desktop/app/desktop_app.h"

int main(int argc, char** argv) {
  // Past a file size limit the history's write fails and is rolled back; the game plays on.
  std::signal(SIGXFSZ, SIG_IGN);
  const desktop::ParsedCommandLine parsed = desktop::ParseCommandLine(argc, argv);
  if (!parsed.ok()) {
    std::fprintf(stderr, "spade-table: %s\n", parsed.error.c_str());
    return 2;
  }
  return desktop::RunDesktop(parsed.options);
}
