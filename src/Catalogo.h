#ifndef CATALOGO_CATALOGO_H_
#define CATALOGO_CATALOGO_H_

#include <memory>
#include <string>
#include <vector>

#include "Autor.h"
#include "PublicacaoBase.h"

// The store of every publication, in insertion order, and the home of the
// menu and its three commands. It owns its publications alone, so it cannot
// be copied; lookups hand out pointers that only borrow them.
class Catalogo {
 public:
  Catalogo() = default;
  Catalogo(const Catalogo&) = delete;
  Catalogo& operator=(const Catalogo&) = delete;
  virtual ~Catalogo();

  // Loads the built-in publications, then runs the menu until the user
  // leaves, the input is over, or a read or a write fails.
  void processaCatalogo();
  // Writes the start message and replaces the content by the built-in one.
  void carregarListas();
  // Menu option 1: writes a listing row for every publication.
  void listarPublicacoes() const;
  // The first publication whose reference equals `ref` exactly, or null.
  const PublicacaoBase* encontrarPublicacao(std::string ref) const;
  // Menu option 2: asks for a reference and writes that publication's details.
  void consultarPublicacao() const;
  // Menu option 3: asks for references until told to stop, then writes the
  // citations of those found, in the order asked.
  void gerarCitacoes() const;

  // Appends `publ`, which the catalogue owns from then on.
  void adicionarPublicacao(std::unique_ptr<PublicacaoBase> publ);

 private:
  // A list of authors beside the publications: loading empties it, and the
  // program itself puts nothing in it, since each publication keeps its own.
  std::vector<Autor> listaAutores;
  std::vector<std::unique_ptr<PublicacaoBase>> listaPublicacoes;
};

#endif  // CATALOGO_CATALOGO_H_
