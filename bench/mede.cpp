// Runs a command REPS times, each with standard input from IN and standard
// output to OUT, and prints for each run its wall time and its processor
// time (user and system) in microseconds, and its peak resident memory in
// KiB. OUT "|" is a pipe, drained by a process of this one's whose time is
// not counted. Linked statically and kept to system calls, so that its own
// memory, which a child holds until it starts the command, stays below that
// of any program it measures.
//
// usage: bench_mede REPS IN OUT COMMAND [ARGUMENT...]

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Starts a process that reads the pipe's other end until it is closed;
// yields the end to write to, or -1.
int tubo(pid_t& leitor) {
  int pontas[2];
  if (pipe(pontas) != 0) return -1;
  leitor = fork();
  if (leitor < 0) return -1;
  if (leitor == 0) {
    close(pontas[1]);
    static char bloco[65536];
    while (read(pontas[0], bloco, sizeof bloco) > 0) {
    }
    _exit(0);
  }
  close(pontas[0]);
  return pontas[1];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s REPS IN OUT COMMAND [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  const int repeticoes = std::atoi(argv[1]);
  const bool e_tubo = std::strcmp(argv[3], "|") == 0;
  for (int i = 0; i < repeticoes; ++i) {
    pid_t leitor = -1;
    const int saida = e_tubo ? tubo(leitor) : open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int entrada = open(argv[2], O_RDONLY);
    if (entrada < 0 || saida < 0) {
      std::perror("bench_mede");
      return 1;
    }
    timespec inicio, fim;
    clock_gettime(CLOCK_MONOTONIC, &inicio);
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(entrada, 0);
      dup2(saida, 1);
      execv(argv[4], argv + 4);
      _exit(127);
    }
    close(entrada);
    close(saida);
    int estado = 0;
    rusage uso{};
    if (pid < 0 || wait4(pid, &estado, 0, &uso) != pid) return 1;
    clock_gettime(CLOCK_MONOTONIC, &fim);
    if (leitor > 0) waitpid(leitor, nullptr, 0);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
      std::fprintf(stderr, "%s: exit status %d\n", argv[4], estado);
      return 1;
    }
    const long micros =
        (fim.tv_sec - inicio.tv_sec) * 1000000L + (fim.tv_nsec - inicio.tv_nsec) / 1000;
    const long cpu = (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1000000L + uso.ru_utime.tv_usec +
                     uso.ru_stime.tv_usec;
    std::printf("%ld %ld %ld\n", micros, cpu, uso.ru_maxrss);
  }
  return 0;
}
