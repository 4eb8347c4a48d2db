#ifndef CATALOGO_PUBLICACAOBASE_H_
#define CATALOGO_PUBLICACAOBASE_H_

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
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
  std::string getReferencia() const { return referencia; }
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

  // A citation in one string of its exact length: the base citation, then
  // the pieces (texts and characters) of the kind's tail, which
  // `cauda(junta)` hands `junta` in order, one or more a call. The pieces
  // are gone over twice, once to count them and once to copy them into the
  // string made at that length, so `cauda` hands the same pieces each time.
  // Copied in place, a piece costs its bytes, where appending it would cost
  // a call into the library too.
  template <typename Cauda>
  std::string citacaoCom(const Cauda& cauda) const {
    // The member is called through `this`, which clang otherwise takes for
    // a capture that is not used.
    const auto partes = [this, &cauda](const auto& junta) {
      this->partesDaCitacaoBase(junta);
      cauda(junta);
    };
    std::size_t tamanho = 0;
    partes([&tamanho](const auto&... parte) { tamanho += (tamanhoDe(parte) + ...); });
    std::string citacao(tamanho, ' ');
    auto fim = citacao.begin();
    partes([&fim](const auto&... parte) { ((fim = copia(parte, fim)), ...); });
    return citacao;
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
  void printDetalhe(std::string_view tipo, Dados printDados) const {
    printInicioDetalhe(tipo);
    printDados();
    printCitacaoDetalhe();
  }

  std::string referencia;
  std::string titulo;
  std::vector<Autor> lAutores;
  std::string ano;

 private:
  // Hands `junta` the pieces of the base citation: the authors' citation
  // forms joined by ", ", with " & " before the last; then ", (", the
  // year, "), \"", the title and "\"".
  template <typename Junta>
  void partesDaCitacaoBase(const Junta& junta) const {
    const std::size_t totAutores = lAutores.size();
    for (std::size_t i = 0; i < totAutores; ++i) {
      if (i > 0) junta(i + 1 == totAutores ? std::string_view(" & ") : std::string_view(", "));
      lAutores[i].partesDaCitacao(junta);
    }
    junta(", (", ano, "), \"", titulo, "\"");
  }
  // A piece's length, and its copy to `destino`, which yields where the
  // next piece goes.
  static std::size_t tamanhoDe(std::string_view parte) { return parte.size(); }
  static std::size_t tamanhoDe(char /*parte*/) { return 1; }
  static std::string::iterator copia(std::string_view parte, std::string::iterator destino) {
    return std::copy(parte.begin(), parte.end(), destino);
  }
  static std::string::iterator copia(char parte, std::string::iterator destino) {
    *destino = parte;
    return ++destino;
  }

  // The parts of the detail view around the kind's own data.
  void printInicioDetalhe(std::string_view tipo) const;
  void printCitacaoDetalhe() const;
};

#endif  // CATALOGO_PUBLICACAOBASE_H_
