// Records the units of a session of the program itself: the program's own
// code, with the buffer that std::cout writes through in the real program,
// runs on standard input; each write that buffer hands over, and each run
// of input characters consumed between two writes, is noted in FILE as one
// 32-bit number in this machine's order (a unit, see unidades.h). What the
// program writes is dropped. Linux only (fopencookie).
//
// Of the program it takes Catalogo::processaCatalogo (the menu loop),
// BufferDeSaida's constructor (the buffer, given std::cout and a C stream),
// and that every read takes its characters from std::cin's buffer
// (Consola.h), which it replaces with one that counts them. sessao.py checks
// the record against the program's own writes.
//
// usage: bench_grava FILE < SESSION

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <vector>

#include "Catalogo.h"
#include "Consola.h"

namespace {

std::vector<std::int32_t> unidades;

// The write of the C stream behind the program's buffer: one unit a call.
ssize_t escreve(void*, const char*, size_t n) {
  unidades.push_back(static_cast<std::int32_t>(n));
  return static_cast<ssize_t>(n);
}

// std::cin's characters, taken from C's stdin one at a time, as the program
// takes them; each character consumed is counted in a read unit.
class EntradaContada : public std::streambuf {
 protected:
  int_type underflow() override {
    const int c = std::getc(stdin);
    if (c == EOF) return traits_type::eof();
    std::ungetc(c, stdin);
    return c;
  }
  int_type uflow() override {
    const int c = std::getc(stdin);
    if (c == EOF) return traits_type::eof();
    if (unidades.empty() || unidades.back() > 0) unidades.push_back(0);
    --unidades.back();
    return c;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE < SESSION\n", argv[0]);
    return 2;
  }
  std::FILE* saida = fopencookie(nullptr, "w", {nullptr, escreve, nullptr, nullptr});
  EntradaContada entrada;
  std::streambuf* anterior = std::cin.rdbuf(&entrada);
  {
    BufferDeSaida buffer(std::cout, saida);
    Catalogo publs;
    publs.processaCatalogo();
  }
  std::cin.rdbuf(anterior);
  std::fclose(saida);
  std::FILE* f = std::fopen(argv[1], "wb");
  if (f == nullptr ||
      std::fwrite(unidades.data(), sizeof unidades[0], unidades.size(), f) != unidades.size() ||
      std::fclose(f) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
