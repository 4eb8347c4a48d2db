#ifndef CATALOGO_PUBLICACAOLIVRO_H_
#define CATALOGO_PUBLICACAOLIVRO_H_

#include <string>
#include <vector>

#include "Autor.h"
#include "PublicacaoBase.h"

// A book: the common record plus the city of publication and the publisher.
class PublicacaoLivro : public PublicacaoBase {
 public:
  PublicacaoLivro() = default;
  PublicacaoLivro(std::string ref, std::string tt, std::vector<Autor> laa, std::string an,
                  std::string cdd, std::string ed);
  ~PublicacaoLivro() override;

  // The base citation, then ", ", the city, ": " and the publisher.
  std::string constroiCitacao() const override;
  void printTodaInformacao() const override;
  void printItemLista() const override;

  // These complete the record's interface; the program itself does not use them.
  void setCidade(std::string cdd);
  void setEditora(std::string edit);
  std::string getCidade() const;
  std::string getEditora() const;

 private:
  std::string cidade;
  std::string editora;
};

#endif  // CATALOGO_PUBLICACAOLIVRO_H_
