// An author: the three names and the two forms they are written in.
#include "Autor.h"

#include <initializer_list>
#include <string_view>
#include <tuple>
#include <utility>

#include "Consola.h"

// Names are taken by value and moved in: a temporary costs no copy, a named string just one.
Autor::Autor(std::string snm, std::string prnm, std::string segnm)
    : sobrenome(std::move(snm)), primeiroNome(std::move(prnm)), segundoNome(std::move(segnm)) {}

void Autor::setSobrenome(std::string snm) { sobrenome = std::move(snm); }
void Autor::setPrimeiroNome(std::string prnm) { primeiroNome = std::move(prnm); }
void Autor::setSegundoNome(std::string segnm) { segundoNome = std::move(segnm); }
std::string Autor::getSobrenome() const { return sobrenome; }
std::string Autor::getPrimeiroNome() const { return primeiroNome; }
std::string Autor::getSegundoNome() const { return segundoNome; }

std::string Autor::getCitacaoAutor() const {
  std::string citacao;
  partesDaCitacao([&citacao](const auto&... partes) { ((citacao += partes), ...); });
  return citacao;
}

// Hands `junta` the parts of the full name, in order: each non-empty given
// name followed by a blank, then the surname.
template <typename Junta>
void Autor::partesDoNome(Junta junta) const {
  for (const std::string* nome : {&primeiroNome, &segundoNome}) {
    if (nome->empty()) continue;
    junta(*nome);
    junta(" ");
  }
  junta(sobrenome);
}

// Shares partesDoNome with printNomeCompleto, so the text returned and the text written cannot
// drift apart.
std::string Autor::getNomeCompleto() const {
  std::string nome;
  partesDoNome([&nome](std::string_view parte) { nome += parte; });
  return nome;
}

void Autor::printNomeCompleto() const {
  // Each part goes out as it comes, without building the whole name in a string first.
  partesDoNome([](std::string_view parte) { escreveTexto(parte); });
}

bool Autor::operator<(const Autor& aut) const {
  // std::tie holds references, so no name is copied; a later name counts only when the earlier
  // ones are equal.
  return std::tie(sobrenome, primeiroNome, segundoNome) <
         std::tie(aut.sobrenome, aut.primeiroNome, aut.segundoNome);
}
