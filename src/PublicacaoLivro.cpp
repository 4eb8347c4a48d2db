// A book: its citation tail, listing row and detail view.
#include "PublicacaoLivro.h"

#include <utility>

#include "Consola.h"

// Supplies only what is particular to a book; the base class's templates own the layout around it.
// citacaoCom puts the tail after the base citation, and printDetalhe runs its lambda between the
// authors and the citation.
PublicacaoLivro::PublicacaoLivro(std::string ref, std::string tt, std::vector<Autor> laa,
                                 std::string an, std::string cdd, std::string ed)
    : PublicacaoBase(std::move(ref), std::move(tt), std::move(laa), std::move(an)),
      cidade(std::move(cdd)),
      editora(std::move(ed)) {}

PublicacaoLivro::~PublicacaoLivro() = default;

std::string PublicacaoLivro::constroiCitacao() const {
  // Called twice, to count and then to copy, so it must hand over the same pieces both times.
  return citacaoCom([this](const auto& junta) { junta(", ", cidade, ": ", editora); });
}

void PublicacaoLivro::printTodaInformacao() const {
  printDetalhe("Livro", [this] {
    // The first newline ends the authors' line, which printInicioDetalhe leaves open.
    escreveLinha("\n\n         Edicao : ", editora, " ( ", cidade, ", ", ano, " )\n");
  });
}

void PublicacaoLivro::printItemLista() const { printInicioItem('L'); }

void PublicacaoLivro::setCidade(std::string cdd) { cidade = std::move(cdd); }
void PublicacaoLivro::setEditora(std::string edit) { editora = std::move(edit); }
std::string PublicacaoLivro::getCidade() const { return cidade; }
std::string PublicacaoLivro::getEditora() const { return editora; }
