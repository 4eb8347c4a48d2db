// Each publication kind's citation, listing row and detail view, written to a
// stream that discards everything, and the lookup of a reference.

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

#include "Catalogo.h"
#include "PublicacaoLivro.h"
#include "PublicacaoPeriodico.h"
#include "PublicacaoWeb.h"
#include "captura.h"

namespace {

// Accepts and drops every character.
class Descarta : public std::streambuf {
 protected:
  // With no put area set, each single character lands here; not_eof turns even an end-of-file
  // value into another one, so the stream never sees a failure.
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  // Claims all n characters as taken; a smaller count would leave std::cout bad.
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Points std::cout at a discarding buffer while it lives.
class SaidaDescartada {
 private:
  // Declared before troca_, so it exists when its address is handed over and is destroyed after
  // troca_.
  Descarta descarta_;
  TrocaBuffer troca_{std::cout, &descarta_};
};

// Covers both shapes of name: one author with two given names and two with an empty second one.
const std::vector<Autor> kAutores = {Autor("Pelluzzi", "Oswin", "Fernhal"),
                                     Autor("Brannholt", "Torvild", ""),
                                     Autor("Quorrin", "Ignatz", "")};

std::unique_ptr<PublicacaoBase> livro() {
  return std::make_unique<PublicacaoLivro>("L0003", "O Livro Impossivel", kAutores, "1980",
                                           "New York", "McGraw-Hill");
}

std::unique_ptr<PublicacaoBase> periodico() {
  return std::make_unique<PublicacaoPeriodico>(
      "P1032", "The framing of decisions and the psychology of choice", kAutores, "1981", "science",
      "811", "4481", "453", "458");
}

std::unique_ptr<PublicacaoBase> web() {
  return std::make_unique<PublicacaoWeb>("W1026",
                                         "Novamente Brannholt e a teoria do movimento browniano.",
                                         kAutores, "2005", "pt.wikipedia.org");
}

using Cria = std::unique_ptr<PublicacaoBase> (*)();

// The publication is built before the loop and so is not timed; each pass builds a new citation,
// which DoNotOptimize keeps from being discarded as unused.
void BM_Citacao(benchmark::State& state, Cria cria) {
  const auto publ = cria();
  for (auto _ : state) benchmark::DoNotOptimize(publ->constroiCitacao());
}
BENCHMARK_CAPTURE(BM_Citacao, Livro, &livro);
BENCHMARK_CAPTURE(BM_Citacao, Periodico, &periodico);
BENCHMARK_CAPTURE(BM_Citacao, Web, &web);

// Writes a listing row or a detail view, as `escreve` says.
void BM_Escreve(benchmark::State& state, void (PublicacaoBase::*escreve)() const, Cria cria) {
  const auto publ = cria();
  SaidaDescartada saida;
  // std::unique_ptr has no ->* operator, hence the get() before the member pointer is applied.
  for (auto _ : state) (publ.get()->*escreve)();
}
BENCHMARK_CAPTURE(BM_Escreve, ItemLista_Livro, &PublicacaoBase::printItemLista, &livro);
BENCHMARK_CAPTURE(BM_Escreve, ItemLista_Periodico, &PublicacaoBase::printItemLista, &periodico);
BENCHMARK_CAPTURE(BM_Escreve, ItemLista_Web, &PublicacaoBase::printItemLista, &web);
BENCHMARK_CAPTURE(BM_Escreve, TodaInformacao_Livro, &PublicacaoBase::printTodaInformacao, &livro);
BENCHMARK_CAPTURE(BM_Escreve, TodaInformacao_Periodico, &PublicacaoBase::printTodaInformacao,
                  &periodico);
BENCHMARK_CAPTURE(BM_Escreve, TodaInformacao_Web, &PublicacaoBase::printTodaInformacao, &web);

void BM_EncontrarPublicacao(benchmark::State& state, const char* ref) {
  Catalogo catalogo;
  {
    // Loading writes a start message; the inner block drops it and ends before the timed loop, as
    // the lookup writes nothing.
    SaidaDescartada saida;
    catalogo.carregarListas();
  }
  const std::string referencia = ref;
  // The lookup takes its reference by value, so each pass also pays for a copy of the string.
  for (auto _ : state) benchmark::DoNotOptimize(catalogo.encontrarPublicacao(referencia));
}
// The first, the last, and a reference that is not there.
BENCHMARK_CAPTURE(BM_EncontrarPublicacao, Primeira, "L0004");
// Seventh and last publication loaded, so the search compares seven references, against one for
// L0004.
BENCHMARK_CAPTURE(BM_EncontrarPublicacao, Ultima, "P1019");
// Also compares all seven, then yields null.
BENCHMARK_CAPTURE(BM_EncontrarPublicacao, Ausente, "X0000");

}  // namespace
