#ifndef CATALOGO_BENCH_UNIDADES_H_
#define CATALOGO_BENCH_UNIDADES_H_

// The units of a session, as the replays make them. A unit is one number: a
// positive n is one write of n bytes (one flush of the program); a negative
// -n is n bytes of input consumed before the next write. A session is the
// units before its first cycle, those of one cycle made CYCLES times, and
// those after its last; the replays take them on their command line, so
// that they hold one cycle and read nothing but their input.
//
// A replay's arguments: CYCLES START CYCLE END, each of the last three a
// list of units separated by commas (empty for none).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

struct Sessao {
  long ciclos = 0;
  std::vector<std::int32_t> inicio;
  std::vector<std::int32_t> ciclo;
  std::vector<std::int32_t> fim;
};

// Reads the units of `lista` ("36,64,-2,...") into `unidades`; false when it
// holds anything else, or a unit of 0.
inline bool leLista(const char* lista, std::vector<std::int32_t>& unidades) {
  while (*lista != '\0') {
    char* depois = nullptr;
    const long u = std::strtol(lista, &depois, 10);
    if (depois == lista || u == 0 || u > INT32_MAX || u < -INT32_MAX) return false;
    unidades.push_back(static_cast<std::int32_t>(u));
    lista = depois;
    if (*lista == ',') ++lista;
  }
  return true;
}

// The session of a replay's arguments; false, after its usage on standard
// error, when they are not one.
inline bool leSessao(int argc, char** argv, Sessao& sessao) {
  char* depois = nullptr;
  if (argc == 5) sessao.ciclos = std::strtol(argv[1], &depois, 10);
  if (argc != 5 || *depois != '\0' || sessao.ciclos < 0 || !leLista(argv[2], sessao.inicio) ||
      !leLista(argv[3], sessao.ciclo) || !leLista(argv[4], sessao.fim)) {
    std::fprintf(stderr, "usage: %s CYCLES START CYCLE END < SESSION\n", argv[0]);
    return false;
  }
  return true;
}

// The length of the longest write of `sessao`.
inline std::size_t maiorEscrita(const Sessao& sessao) {
  std::int32_t maior = 0;
  for (const auto* parte : {&sessao.inicio, &sessao.ciclo, &sessao.fim}) {
    for (const std::int32_t u : *parte) maior = u > maior ? u : maior;
  }
  return static_cast<std::size_t>(maior);
}

// Makes the units of `sessao` in order: escreve(n) for each write of n
// bytes, consome(n) for each n bytes of input. Stops at the first of them
// that yields false, and yields false then.
template <typename Escreve, typename Consome>
bool percorre(const Sessao& sessao, Escreve escreve, Consome consome) {
  const auto faz = [&](const std::vector<std::int32_t>& parte) {
    for (const std::int32_t u : parte) {
      if (u > 0 ? !escreve(static_cast<std::size_t>(u)) : !consome(static_cast<std::size_t>(-u))) {
        return false;
      }
    }
    return true;
  };
  if (!faz(sessao.inicio)) return false;
  for (long i = 0; i < sessao.ciclos; ++i) {
    if (!faz(sessao.ciclo)) return false;
  }
  return faz(sessao.fim);
}

#endif  // CATALOGO_BENCH_UNIDADES_H_
