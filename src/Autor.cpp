// An author: the three names and the two forms they are written in.
#include "Autor.h"

#include <initializer_list>
#include <tuple>
#include <utility>

Autor::Autor(std::string snm, std::string prnm, std::string segnm)
    : sobrenome(std::move(snm)), primeiroNome(std::move(prnm)), segundoNome(std::move(segnm)) {}

void Autor::setSobrenome(std::string snm) { sobrenome = std::move(snm); }
void Autor::setPrimeiroNome(std::string prnm) { primeiroNome = std::move(prnm); }
void Autor::setSegundoNome(std::string segnm) { segundoNome = std::move(segnm); }
std::string Autor::getSobrenome() const { return sobrenome; }
std::string Autor::getPrimeiroNome() const { return primeiroNome; }
std::string Autor::getSegundoNome() const { return segundoNome; }

std::string Autor::getCitacaoAutor() const {
  std::string iniciais;
  for (const std::string* nome : {&primeiroNome, &segundoNome}) {
    if (nome->empty()) continue;
    if (!iniciais.empty()) iniciais += ' ';
    iniciais += nome->front();
    iniciais += '.';
  }
  return iniciais.empty() ? sobrenome : sobrenome + ", " + iniciais;
}

std::string Autor::getNomeCompleto() const {
  std::string nome;
  for (const std::string* dado : {&primeiroNome, &segundoNome}) {
    if (dado->empty()) continue;
    nome += *dado;
    nome += ' ';
  }
  nome += sobrenome;
  return nome;
}

bool Autor::operator<(const Autor& aut) const {
  return std::tie(sobrenome, primeiroNome, segundoNome) <
         std::tie(aut.sobrenome, aut.primeiroNome, aut.segundoNome);
}
