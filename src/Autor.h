#ifndef CATALOGO_AUTOR_H_
#define CATALOGO_AUTOR_H_

#include <initializer_list>
#include <string>
#include <string_view>

// One author of a publication: a surname and up to two given names.
// A value type, meant to be copied: lists of authors hold their own copies.
class Autor {
 public:
  Autor() = default;
  Autor(std::string snm, std::string prnm, std::string segnm);
  Autor(const Autor&) = default;
  Autor& operator=(const Autor&) = default;
  Autor(Autor&&) = default;
  Autor& operator=(Autor&&) = default;
  virtual ~Autor() = default;

  // These complete the record's interface; the program itself does not use them.
  void setSobrenome(std::string snm);
  void setPrimeiroNome(std::string prnm);
  void setSegundoNome(std::string segnm);
  std::string getSobrenome() const;
  std::string getPrimeiroNome() const;
  std::string getSegundoNome() const;

  // The form used inside citations: the surname, then ", " and the initials
  // of the non-empty given names, each followed by "." and joined by " ".
  std::string getCitacaoAutor() const;
  // The non-empty given names and the surname, joined by single blanks.
  std::string getNomeCompleto() const;

  // Hands `junta` the pieces of the citation form, in order, as texts and
  // characters: the surname; then, for each non-empty given name, ", "
  // before the first and " " before the second, its initial and '.'.
  // `junta` takes one or more pieces a call.
  template <typename Junta>
  void partesDaCitacao(const Junta& junta) const {
    junta(sobrenome);
    std::string_view antes = ", ";
    for (const std::string* nome : {&primeiroNome, &segundoNome}) {
      if (nome->empty()) continue;
      junta(antes, nome->front(), '.');
      antes = " ";
    }
  }
  // Writes the full name to std::cout, as getNomeCompleto gives it.
  void printNomeCompleto() const;

  // Orders by surname, then first name, then second name, byte by byte. It
  // completes the record's interface; the program itself does not use it.
  bool operator<(const Autor& aut) const;

 private:
  template <typename Junta>
  void partesDoNome(Junta junta) const;

  std::string sobrenome;
  std::string primeiroNome;
  std::string segundoNome;
};

#endif  // CATALOGO_AUTOR_H_
