#ifndef TESTS_CLI_RUN_PROGRAM_H_
#define TESTS_CLI_RUN_PROGRAM_H_

#include <string>
#include <string_view>
#include <vector>

// ProgramResult
//
// What a finished program left: its exit status (on Linux 128 plus the
// signal number when a signal ended it; on Windows the exception code when
// one did) and the raw bytes of its standard output and error.
struct ProgramResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// RunProgram()
//
// Runs `program` with `args` in the directory `workDir`, feeding `input` to its
// standard input, and waits for it. With `stdoutPath` set, standard output goes
// to that file instead and `out` stays empty. Arguments and paths are UTF-8;
// each argument reaches the program exactly as given, blanks, quotes and
// backslashes included.
ProgramResult RunProgram(const std::string &program, const std::vector<std::string> &args,
                          std::string_view input, const std::string &workDir,
                          const std::string &stdoutPath = {});

#endif  // TESTS_CLI_RUN_PROGRAM_H_
