// What every publication kind shares: the record, the base citation, and the
// parts of the listing row and the detail view that each kind writes alike.
#include "PublicacaoBase.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "Consola.h"

namespace {

// Fifteen blanks: the reference column and the kind column of a listing row.
const char kRecuoItem[] = "               ";
// The reference column's width: a shorter reference is padded on the left
// with blanks, a longer one written whole.
constexpr std::size_t kLarguraReferencia = 8;

}  // namespace

PublicacaoBase::PublicacaoBase(std::string ref, std::string tt, std::vector<Autor> laa,
                               std::string an)
    : referencia(std::move(ref)),
      titulo(std::move(tt)),
      lAutores(std::move(laa)),
      ano(std::move(an)) {}

PublicacaoBase::~PublicacaoBase() = default;

std::string PublicacaoBase::constroiCitacao() const {
  return citacaoCom([](const auto&... /*junta*/) {});
}

void PublicacaoBase::printTodaInformacao() const {}

void PublicacaoBase::printItemLista() const {}

void PublicacaoBase::setReferencia(std::string ref) { referencia = std::move(ref); }
void PublicacaoBase::setTitulo(std::string ttl) { titulo = std::move(ttl); }
void PublicacaoBase::setLAutores(std::vector<Autor> laa) { lAutores = std::move(laa); }
void PublicacaoBase::setAno(std::string an) { ano = std::move(an); }
std::string PublicacaoBase::getTitulo() const { return titulo; }
std::vector<Autor> PublicacaoBase::getLAutores() const { return lAutores; }
std::string PublicacaoBase::getAno() const { return ano; }

void PublicacaoBase::printNomesAutores() const {
  for (const Autor& autor : lAutores) {
    autor.printNomeCompleto();
    escreveTexto(", ");
  }
}

void PublicacaoBase::printInicioItem(char tipo) const {
  const std::size_t recuo =
      referencia.size() < kLarguraReferencia ? kLarguraReferencia - referencia.size() : 0;
  const char coluna[] = {' ', ' ', ' ', tipo, ' ', ' ', ' '};
  escreve(std::string_view(kRecuoItem, recuo), referencia);
  escreveLinha(std::string_view(coluna, sizeof coluna), titulo);
  escreve(kRecuoItem);
  printNomesAutores();
  escreveLinha();
}

void PublicacaoBase::printLinhaItem(const std::string& texto) { escreveLinha(kRecuoItem, texto); }

void PublicacaoBase::printInicioDetalhe(std::string_view tipo) const {
  escreveLinha("\n   Tipo: ", tipo, "\n");
  escreveLinha("\n         Titulo : ", titulo);
  escreve("\n         Autor  : ");
  printNomesAutores();
}

void PublicacaoBase::printCitacaoDetalhe() const {
  escreveLinha("\n         Citacao: ");
  escreveLinha("\n            ", constroiCitacao());
}
