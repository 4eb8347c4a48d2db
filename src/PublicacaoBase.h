#ifndef CATALOGO_PUBLICACAOBASE_H_
#define CATALOGO_PUBLICACAOBASE_H_

#include <string>
#include <vector>

#include "Autor.h"

// The record that every publication kind shares: reference, title, authors
// (in citation order) and year. Publications are held and deleted through
// pointers to this class; each kind overrides its three outward forms.
class PublicacaoBase {
 public:
  PublicacaoBase() = default;
  PublicacaoBase(std::string ref, std::string tt, std::vector<Autor> laa, std::string an);
  virtual ~PublicacaoBase();

  // The base citation: the citation author list, ", (", the year, "), ", and
  // the title in double quotes. Each kind appends ", " and its own tail.
  virtual std::string constroiCitacao() const;
  // Writes the detail view to std::cout; here nothing.
  virtual void printTodaInformacao() const;
  // Writes the listing row to std::cout; here nothing.
  virtual void printItemLista() const;

  // The catalogue finds and labels publications by their reference.
  std::string getReferencia() const;
  // These complete the record's interface; the program itself does not use them.
  void setReferencia(std::string ref);
  void setTitulo(std::string ttl);
  void setLAutores(std::vector<Autor> laa);
  void setAno(std::string an);
  std::string getTitulo() const;
  std::vector<Autor> getLAutores() const;
  std::string getAno() const;

 protected:
  // Copying is for the kinds only, so that no publication is ever sliced.
  PublicacaoBase(const PublicacaoBase&) = default;
  PublicacaoBase& operator=(const PublicacaoBase&) = default;

  // The authors' citation forms joined by ", ", with " & " before the last.
  std::string citacaoAutores() const;
  // Appends `partes` (texts) to `texto`, one after another.
  template <typename... Partes>
  static void acrescenta(std::string& texto, const Partes&... partes) {
    (texto.append(partes), ...);
  }
  // Writes each author's full name followed by ", ", the last one too.
  void printNomesAutores() const;

  // Writes the first two lines of a listing row: the reference right-aligned
  // in eight columns, the kind letter `tipo` and the title; then the authors.
  void printInicioItem(char tipo) const;
  // Writes a further line of a listing row: `texto` in the title's column.
  static void printLinhaItem(const std::string& texto);
  // Writes the detail view of a kind named `tipo`: the title and authors,
  // then what `printDados()` writes, then the citation.
  template <typename Dados>
  void printDetalhe(const char* tipo, Dados printDados) const {
    printInicioDetalhe(tipo);
    printDados();
    printCitacaoDetalhe();
  }

  std::string referencia;
  std::string titulo;
  std::vector<Autor> lAutores;
  std::string ano;

 private:
  // The parts of the detail view around the kind's own data.
  void printInicioDetalhe(const char* tipo) const;
  void printCitacaoDetalhe() const;
};

#endif  // CATALOGO_PUBLICACAOBASE_H_
