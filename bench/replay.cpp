// Baseline: writes the bytes of a recorded output file to standard output,
// one write call per line, as a program that flushes at every end of line
// at the least must.
//
// usage: bench_replay FILE

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 2;
  std::string dados;
  char bloco[65536];
  for (ssize_t n; (n = read(fd, bloco, sizeof bloco)) > 0;) dados.append(bloco, n);
  close(fd);
  size_t inicio = 0;
  while (inicio < dados.size()) {
    const size_t fim = dados.find('\n', inicio);
    const size_t tamanho = (fim == std::string::npos ? dados.size() : fim + 1) - inicio;
    if (write(1, dados.data() + inicio, tamanho) != static_cast<ssize_t>(tamanho)) return 1;
    inicio += tamanho;
  }
  return 0;
}
