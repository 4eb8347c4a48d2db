// An article in a periodical: its citation tail, listing row and detail view.
#include "PublicacaoPeriodico.h"

#include <utility>

#include "Consola.h"

// Adds the periodical's fields to the shared record and hands them to the base class's templates,
// which set them after the base citation or between the authors and the citation. Volume, number
// and page range are optional: an empty string means absent, and both the citation and the detail
// view then drop its label and separator too.
PublicacaoPeriodico::PublicacaoPeriodico(std::string ref, std::string tt, std::vector<Autor> laa,
                                         std::string an, std::string nper, std::string vol,
                                         std::string num, std::string prpg, std::string ultpg)
    : PublicacaoBase(std::move(ref), std::move(tt), std::move(laa), std::move(an)),
      nomePeriodico(std::move(nper)),
      volume(std::move(vol)),
      numero(std::move(num)),
      pagInicial(std::move(prpg)),
      pagFinal(std::move(ultpg)) {}

PublicacaoPeriodico::~PublicacaoPeriodico() = default;

std::string PublicacaoPeriodico::constroiCitacao() const {
  return citacaoCom([this](const auto& junta) {
    junta(", ", nomePeriodico);
    // Each optional piece brings its own leading separator, so a missing one leaves no stray
    // comma: volume "12", no number and pages "3" and "9" give ", 12, pg. 3-9" after the name.
    if (!volume.empty()) junta(", ", volume);
    if (!numero.empty()) junta(", (", numero, ")");
    // The first page alone decides whether the range appears.
    if (!pagInicial.empty()) junta(", pg. ", pagInicial, "-", pagFinal);
  });
}

void PublicacaoPeriodico::printTodaInformacao() const {
  printDetalhe("Artigo em Publicacao Periodica", [this] {
    // Written without an end of line, so that the optional parts below continue the same line.
    escreve("\n\n         Publi. : ", nomePeriodico);
    if (!volume.empty()) escreve(", Vol.: ", volume);
    if (!numero.empty()) escreve(", N.: ", numero);
    // Only the page range ends this line; without it the citation heading
    // follows on the very next line.
    if (!pagInicial.empty()) escreveLinha(", pgs. ", pagInicial, "-", pagFinal, "\n");
  });
}

void PublicacaoPeriodico::printItemLista() const {
  printInicioItem('P');
  // Must follow printInicioItem, which has ended the authors' line: the name becomes the row's
  // third line.
  printLinhaItem(nomePeriodico);
}

void PublicacaoPeriodico::setNmePeriodico(std::string nper) { nomePeriodico = std::move(nper); }
void PublicacaoPeriodico::setVolume(std::string vol) { volume = std::move(vol); }
void PublicacaoPeriodico::setNumero(std::string nmr) { numero = std::move(nmr); }
void PublicacaoPeriodico::setPagInicial(std::string pgi) { pagInicial = std::move(pgi); }
void PublicacaoPeriodico::setPagFinal(std::string pgf) { pagFinal = std::move(pgf); }
std::string PublicacaoPeriodico::getNmePeriodico() const { return nomePeriodico; }
std::string PublicacaoPeriodico::getVolume() const { return volume; }
std::string PublicacaoPeriodico::getNumero() const { return numero; }
std::string PublicacaoPeriodico::getPagInicial() const { return pagInicial; }
std::string PublicacaoPeriodico::getPagFinal() const { return pagFinal; }
