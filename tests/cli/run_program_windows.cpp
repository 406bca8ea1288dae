#include "run_program.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <utility>

#include "portable/utf16.h"
#include "portable/utf8_path.h"

namespace {

class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : value(handle) {}
  Handle(Handle &&other) noexcept : value(std::exchange(other.value, INVALID_HANDLE_VALUE)) {}
  Handle &operator=(Handle &&other) noexcept {
    std::swap(value, other.value);
    return *this;
  }
  ~Handle() { close(); }

  HANDLE get() const { return value; }
  void close() {
    if (value != INVALID_HANDLE_VALUE) CloseHandle(std::exchange(value, INVALID_HANDLE_VALUE));
  }

 private:
  HANDLE value = INVALID_HANDLE_VALUE;
};

struct Pipe {
  Handle read;
  Handle write;
};

// A pipe whose end `childEnd` the child inherits, and the other end not.
Pipe MakePipe(Handle Pipe::*childEnd) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE read;
  HANDLE write;
  if (!CreatePipe(&read, &write, &inherit, 0)) throw std::runtime_error("CreatePipe failed");
  Pipe pipe{Handle(read), Handle(write)};
  Handle &parentEnd = childEnd == &Pipe::read ? pipe.write : pipe.read;
  SetHandleInformation(parentEnd.get(), HANDLE_FLAG_INHERIT, 0);
  return pipe;
}

// The form of `argument` that the C runtime's command-line parser turns back
// into exactly `argument`: quoted when empty or holding a blank or a quote,
// with the backslashes before a quote, and before the closing quote,
// doubled.
std::wstring QuoteArgument(const std::wstring &argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  quoted += L'"';
  return quoted;
}

void ReadAll(HANDLE from, std::string &sink) {
  char buffer[1 << 16];
  DWORD count = 0;
  while (ReadFile(from, buffer, sizeof buffer, &count, nullptr) && count > 0) sink.append(buffer, count);
}

// Stops at the first refusal: a program may exit without reading all of its
// input.
void WriteAll(HANDLE to, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD count = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
    if (!WriteFile(to, bytes.data(), chunk, &count, nullptr)) return;
    bytes.remove_prefix(count);
  }
}

}  // namespace

ProgramResult RunProgram(const std::string &program, const std::vector<std::string> &args,
                          std::string_view input, const std::string &workDir,
                          const std::string &stdoutPath) {
  const std::filesystem::path programPath = std::filesystem::absolute(portable::Utf8Path(program));
  std::wstring commandLine = QuoteArgument(programPath.wstring());
  for (const std::string &arg : args) commandLine += L" " + QuoteArgument(portable::Utf8ToUtf16(arg));

  Pipe in = MakePipe(&Pipe::read);
  Pipe out = MakePipe(&Pipe::write);
  Pipe err = MakePipe(&Pipe::write);
  Handle outFile;
  if (!stdoutPath.empty()) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    outFile = Handle(CreateFileW(portable::Utf8Path(stdoutPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (outFile.get() == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create " + stdoutPath);
  }

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in.read.get();
  startup.hStdOutput = stdoutPath.empty() ? out.write.get() : outFile.get();
  startup.hStdError = err.write.get();
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(programPath.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      portable::Utf8Path(workDir).c_str(), &startup, &process)) {
    throw std::runtime_error("cannot start " + program);
  }
  const Handle processHandle(process.hProcess);
  CloseHandle(process.hThread);
  // Only the child holds these now, so reading ends when it exits.
  in.read.close();
  out.write.close();
  err.write.close();
  outFile.close();

  ProgramResult result;
  std::thread feeder([&] {
    WriteAll(in.write.get(), input);
    in.write.close();
  });
  std::thread errorReader([&] { ReadAll(err.read.get(), result.err); });
  ReadAll(out.read.get(), result.out);
  feeder.join();
  errorReader.join();

  WaitForSingleObject(processHandle.get(), INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(processHandle.get(), &exitCode);
  result.exitCode = static_cast<int>(exitCode);
  return result;
}
