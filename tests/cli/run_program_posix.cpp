#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace {

struct Pipe {
  int read = -1;
  int write = -1;
};

Pipe MakePipe() {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
  fcntl(ends[0], F_SETFD, FD_CLOEXEC);
  fcntl(ends[1], F_SETFD, FD_CLOEXEC);
  return {ends[0], ends[1]};
}

void CloseFd(int &fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

ProgramResult RunProgram(const std::string &program, const std::vector<std::string> &args,
                          std::string_view input, const std::string &workDir,
                          const std::string &stdoutPath) {
  // A program that exits without reading all of its input must not take the
  // test down with it.
  signal(SIGPIPE, SIG_IGN);

  std::vector<char *> argv;
  argv.push_back(const_cast<char *>(program.c_str()));
  for (const std::string &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
  argv.push_back(nullptr);

  Pipe in = MakePipe();
  Pipe out = MakePipe();
  Pipe err = MakePipe();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &defaultAction, nullptr);
    if (chdir(workDir.c_str()) != 0) _exit(126);
    int outFd = out.write;
    if (!stdoutPath.empty()) outFd = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (outFd < 0 || dup2(in.read, 0) < 0 || dup2(outFd, 1) < 0 || dup2(err.write, 2) < 0) _exit(126);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  CloseFd(in.read);
  CloseFd(out.write);
  CloseFd(err.write);
  fcntl(in.write, F_SETFL, O_NONBLOCK);

  ProgramResult result;
  std::size_t written = 0;
  if (input.empty()) CloseFd(in.write);
  while (in.write >= 0 || out.read >= 0 || err.read >= 0) {
    pollfd fds[3] = {{in.write, POLLOUT, 0}, {out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    if (fds[0].revents != 0) {
      const ssize_t count = write(in.write, input.data() + written, input.size() - written);
      if (count > 0) written += static_cast<std::size_t>(count);
      if ((count < 0 && errno != EAGAIN) || written == input.size()) CloseFd(in.write);
    }
    const auto drain = [&fds](int index, int &fd, std::string &sink) {
      if (fds[index].revents == 0) return;
      char buffer[1 << 16];
      const ssize_t count = read(fd, buffer, sizeof buffer);
      if (count > 0) {
        sink.append(buffer, static_cast<std::size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        CloseFd(fd);
      }
    };
    drain(1, out.read, result.out);
    drain(2, err.read, result.err);
  }

  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}
