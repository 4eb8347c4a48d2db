// An article on the internet: its citation tail, listing row and detail view.
#include "PublicacaoWeb.h"

#include <utility>

#include "Consola.h"

// Adds a url to the common record and leaves the shared layout to helpers, which are handed just
// what differs here: the url, a heading and the type letter.
PublicacaoWeb::PublicacaoWeb(std::string ref, std::string tt, std::vector<Autor> laa,
                             std::string an, std::string ur)
    : PublicacaoBase(std::move(ref), std::move(tt), std::move(laa), std::move(an)),
      url(std::move(ur)) {}

PublicacaoWeb::~PublicacaoWeb() = default;

std::string PublicacaoWeb::constroiCitacao() const {
  // citacaoCom supplies the joining function, so this lambda only names the separator and the text
  // that follow the base citation.
  return citacaoCom([this](const auto& junta) { junta(", ", url); });
}

void PublicacaoWeb::printTodaInformacao() const {
  printDetalhe("Artigo Publicado na Internet",
               [this] { escreveLinha("\n\n         url    : ", url); });
}

void PublicacaoWeb::printItemLista() const {
  // Must come before printLinhaItem, since the row is written in reading order.
  printInicioItem('W');
  printLinhaItem(url);
}

void PublicacaoWeb::setUrl(std::string ur) { url = std::move(ur); }
std::string PublicacaoWeb::getUrl() const { return url; }
