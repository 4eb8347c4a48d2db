// What every publication kind shares: the record, the base citation, and the
// parts of the listing row and the detail view that each kind writes alike.
#include "PublicacaoBase.h"

#include <cstddef>
#include <iomanip>
#include <iostream>
#include <utility>

#include "Consola.h"

namespace {

// Fifteen blanks: the reference column and the kind column of a listing row.
const char kRecuoItem[] = "               ";

// The room that a citation is given at its start: enough for most.
constexpr std::size_t kTamanhoCitacao = 256;

}  // namespace

PublicacaoBase::PublicacaoBase(std::string ref, std::string tt, std::vector<Autor> laa,
                               std::string an)
    : referencia(std::move(ref)),
      titulo(std::move(tt)),
      lAutores(std::move(laa)),
      ano(std::move(an)) {}

PublicacaoBase::~PublicacaoBase() = default;

std::string PublicacaoBase::constroiCitacao() const {
  std::string citacao = citacaoAutores();
  acrescenta(citacao, ", (", ano, "), \"", titulo, "\"");
  return citacao;
}

void PublicacaoBase::printTodaInformacao() const {}

void PublicacaoBase::printItemLista() const {}

void PublicacaoBase::setReferencia(std::string ref) { referencia = std::move(ref); }
void PublicacaoBase::setTitulo(std::string ttl) { titulo = std::move(ttl); }
void PublicacaoBase::setLAutores(std::vector<Autor> laa) { lAutores = std::move(laa); }
void PublicacaoBase::setAno(std::string an) { ano = std::move(an); }
std::string PublicacaoBase::getReferencia() const { return referencia; }
std::string PublicacaoBase::getTitulo() const { return titulo; }
std::vector<Autor> PublicacaoBase::getLAutores() const { return lAutores; }
std::string PublicacaoBase::getAno() const { return ano; }

std::string PublicacaoBase::citacaoAutores() const {
  // Room for the rest of the citation too, so that it is not moved each
  // time it outgrows its room on the way.
  std::string citacao;
  citacao.reserve(kTamanhoCitacao);
  const size_t totAutores = lAutores.size();
  for (size_t i = 0; i < totAutores; ++i) {
    if (i > 0) citacao += i + 1 == totAutores ? " & " : ", ";
    lAutores[i].acrescentaCitacaoAutor(citacao);
  }
  return citacao;
}

void PublicacaoBase::printNomesAutores() const {
  for (const Autor& autor : lAutores) {
    autor.printNomeCompleto();
    escreveTexto(", ");
  }
}

void PublicacaoBase::printInicioItem(char tipo) const {
  // The width lapses after the reference, so nothing else is padded.
  std::cout << std::setw(8) << referencia;
  escreveLinha("   ", std::string_view(&tipo, 1), "   ", titulo);
  escreve(kRecuoItem);
  printNomesAutores();
  escreveLinha();
}

void PublicacaoBase::printLinhaItem(const std::string& texto) { escreveLinha(kRecuoItem, texto); }

void PublicacaoBase::printInicioDetalhe(const char* tipo) const {
  escreveLinha("\n   Tipo: ", tipo, "\n");
  escreveLinha("\n         Titulo : ", titulo);
  escreve("\n         Autor  : ");
  printNomesAutores();
}

void PublicacaoBase::printCitacaoDetalhe() const {
  escreveLinha("\n         Citacao: ");
  escreveLinha("\n            ", constroiCitacao());
}
