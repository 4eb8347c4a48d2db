#ifndef CATALOGO_BENCH_UNIDADES_H_
#define CATALOGO_BENCH_UNIDADES_H_

// The units of a recorded session, as bench_grava writes them and the
// replays read them: one 32-bit number each, in the order they happened. A
// positive n is one write of n bytes (one flush of the program); a negative
// -n is n bytes of input consumed before the next write.

#include <cstdint>
#include <cstdio>
#include <vector>

// Reads the units of file `nome`; false when it cannot be read whole.
inline bool leUnidades(const char* nome, std::vector<std::int32_t>& unidades) {
  std::FILE* f = std::fopen(nome, "rb");
  if (f == nullptr) return false;
  std::int32_t bloco[4096];
  for (std::size_t n; (n = std::fread(bloco, sizeof bloco[0], 4096, f)) > 0;) {
    unidades.insert(unidades.end(), bloco, bloco + n);
  }
  const bool lido = std::ferror(f) == 0;
  std::fclose(f);
  return lido;
}

// The length of the longest write among `unidades`.
inline std::size_t maiorEscrita(const std::vector<std::int32_t>& unidades) {
  std::int32_t maior = 0;
  for (const std::int32_t u : unidades) maior = u > maior ? u : maior;
  return static_cast<std::size_t>(maior);
}

#endif  // CATALOGO_BENCH_UNIDADES_H_
