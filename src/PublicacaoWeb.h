#ifndef CATALOGO_PUBLICACAOWEB_H_
#define CATALOGO_PUBLICACAOWEB_H_

#include <string>
#include <vector>

#include "Autor.h"
#include "PublicacaoBase.h"

// An article published on the internet: the common record plus its address.
class PublicacaoWeb : public PublicacaoBase {
 public:
  PublicacaoWeb() = default;
  PublicacaoWeb(std::string ref, std::string tt, std::vector<Autor> laa, std::string an,
                std::string ur);
  ~PublicacaoWeb() override;

  // The base citation, then ", " and the address.
  std::string constroiCitacao() const override;
  void printTodaInformacao() const override;
  void printItemLista() const override;

  // These complete the record's interface; the program itself does not use them.
  void setUrl(std::string ur);
  std::string getUrl() const;

 private:
  std::string url;
};

#endif  // CATALOGO_PUBLICACAOWEB_H_
