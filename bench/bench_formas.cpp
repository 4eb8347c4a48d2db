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
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Points std::cout at a discarding buffer while it lives.
class SaidaDescartada {
 private:
  Descarta descarta_;
  TrocaBuffer troca_{std::cout, &descarta_};
};

const std::vector<Autor> kAutores = {Autor("Pelluzzi", "Oswin", "Fernhal"),
                                     Autor("Brannholt", "Torvild", ""),
                                     Autor("Quorrin", "Ignatz", "")};

std::unique_ptr<PublicacaoBase> cria(int tipo) {
  switch (tipo) {
    case 0:
      return std::make_unique<PublicacaoLivro>("L0003", "O Livro Impossivel", kAutores, "1980",
                                               "New York", "McGraw-Hill");
    case 1:
      return std::make_unique<PublicacaoPeriodico>(
          "P1032", "The framing of decisions and the psychology of choice", kAutores, "1981",
          "science", "811", "4481", "453", "458");
    default:
      return std::make_unique<PublicacaoWeb>(
          "W1026", "Novamente Brannholt e a teoria do movimento browniano.", kAutores, "2005",
          "pt.wikipedia.org");
  }
}

void nomeia(benchmark::State& state) {
  static const char* const kNomes[] = {"Livro", "Periodico", "Web"};
  state.SetLabel(kNomes[state.range(0)]);
}

void BM_Citacao(benchmark::State& state) {
  const auto publ = cria(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(publ->constroiCitacao());
  nomeia(state);
}
BENCHMARK(BM_Citacao)->DenseRange(0, 2);

// Writes a listing row or a detail view, as `escreve` says.
template <void (PublicacaoBase::*escreve)() const>
void BM_Escreve(benchmark::State& state) {
  const auto publ = cria(static_cast<int>(state.range(0)));
  SaidaDescartada saida;
  for (auto _ : state) (publ.get()->*escreve)();
  nomeia(state);
}
BENCHMARK_TEMPLATE(BM_Escreve, &PublicacaoBase::printItemLista)->DenseRange(0, 2);
BENCHMARK_TEMPLATE(BM_Escreve, &PublicacaoBase::printTodaInformacao)->DenseRange(0, 2);

void BM_EncontrarPublicacao(benchmark::State& state) {
  Catalogo catalogo;
  {
    SaidaDescartada saida;
    catalogo.carregarListas();
  }
  static const char* const kReferencias[] = {"L0004", "P1019", "X0000"};
  const std::string ref = kReferencias[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(catalogo.encontrarPublicacao(ref));
  state.SetLabel(ref);
}
// The first, the last, and a reference that is not there.
BENCHMARK(BM_EncontrarPublicacao)->DenseRange(0, 2);

}  // namespace
