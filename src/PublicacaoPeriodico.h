#ifndef CATALOGO_PUBLICACAOPERIODICO_H_
#define CATALOGO_PUBLICACAOPERIODICO_H_

#include <string>
#include <vector>

#include "Autor.h"
#include "PublicacaoBase.h"

// An article in a periodical: the common record plus the periodical's name,
// and a volume, an issue number and a page range that are each left out of
// the citation and the detail view when empty (the range when its first
// page is empty).
class PublicacaoPeriodico : public PublicacaoBase {
 public:
  PublicacaoPeriodico() = default;
  PublicacaoPeriodico(std::string ref, std::string tt, std::vector<Autor> laa, std::string an,
                      std::string nper, std::string vol, std::string num, std::string prpg,
                      std::string ultpg);
  ~PublicacaoPeriodico() override;

  // The base citation, then ", " and the periodical's name, then those of
  // ", volume", ", (issue)" and ", pg. first-last" that are present.
  std::string constroiCitacao() const override;
  void printTodaInformacao() const override;
  void printItemLista() const override;

  // These complete the record's interface; the program itself does not use them.
  void setNmePeriodico(std::string nper);
  void setVolume(std::string vol);
  void setNumero(std::string nmr);
  void setPagInicial(std::string pgi);
  void setPagFinal(std::string pgf);
  std::string getNmePeriodico() const;
  std::string getVolume() const;
  std::string getNumero() const;
  std::string getPagInicial() const;
  std::string getPagFinal() const;

 private:
  std::string nomePeriodico;
  std::string volume;
  std::string numero;
  std::string pagInicial;
  std::string pagFinal;
};

#endif  // CATALOGO_PUBLICACAOPERIODICO_H_
