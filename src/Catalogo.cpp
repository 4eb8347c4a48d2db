// The catalogue: the built-in publications, the menu loop and its commands.
#include "Catalogo.h"

#include <iostream>
#include <utility>

#include "Consola.h"
#include "PublicacaoLivro.h"
#include "PublicacaoPeriodico.h"
#include "PublicacaoWeb.h"
#include "funcoes.h"

namespace {

const char kMenuInvalida[] = "        Opcao Invalida.\n        Por favor tente novamente:";
const char kMaisInvalida[] = "   Opcao Invalida.\n   Mais referencias? [S/N]:";

// The dashed line under the headings of the listing and of the citations.
constexpr char kTracejado[] =
    "   -----------------------------------------------------------------------------------------------------------";

// Asks for a reference and reads it into `ref`. False when none was read.
bool pedeReferencia(std::string& ref) { return pergunta("\n   Referencia: ") && leLinha(ref); }

}  // namespace

Catalogo::~Catalogo() = default;

void Catalogo::processaCatalogo() {
  carregarListas();
  while (estadoDialogo() == Estado::continua) {
    displayMenu();
    const std::string opcoesValidas = "1234";
    char opcao = 0;
    if (!leEscolha(opcoesValidas, kMenuInvalida, opcao)) break;
    escreveLinha(kTracos);
    switch (opcao) {
      case '1':
        listarPublicacoes();
        break;
      case '2':
        escreveLinha("Consultar Publicacoes");
        consultarPublicacao();
        break;
      case '3':
        escreveLinha("Gerar Citacoes:");
        gerarCitacoes();
        break;
      case '4':
        return;
      default:  // leEscolha gives only the characters of opcoesValidas
        break;
    }
    // A command that met the end of the input, or a failure, has no pause.
    if (estadoDialogo() == Estado::continua) EnterContinuar();
  }
  // The input is over or has failed: end the last line, so that what comes
  // next (a shell prompt, a message on standard error) starts afresh.
  escreveLinha();
}

void Catalogo::carregarListas() {
  escreveLinha("a carregar lista de Publicacoes ...");
  listaAutores.clear();
  listaPublicacoes.clear();

  // Two people write two publications each; every publication keeps copies.
  const Autor brannholt("Brannholt", "Torvild", "");
  const Autor ketterby("Ketterby", "Eduino", "V.");
  const Autor pelluzzi("Pelluzzi", "Oswin", "Fernhal");
  const Autor quorrin("Quorrin", "Ignatz", "");
  const Autor zambrelli("Zambrelli", "Lisandro", "K.");
  const Autor morvak("Morvak", "Ulric", "");
  const Autor haldemark("Haldemark", "Casimir", "");
  const Autor pradlow("Pradlow", "Jorvald", "W.");

  adicionarPublicacao(std::make_unique<PublicacaoLivro>("L0004", "Brannholt on politics",
                                                        std::vector<Autor>{brannholt}, "2013", "",
                                                        "Princeton University Press"));
  adicionarPublicacao(std::make_unique<PublicacaoPeriodico>(
      "P0026", "Brannholt e a teoria do movimento browniano.", std::vector<Autor>{ketterby}, "2005",
      "Revista Brasileira de Ensino de Fisica", "", "27", "263", "269"));
  adicionarPublicacao(std::make_unique<PublicacaoLivro>(
      "L0003", "O Livro Impossivel", std::vector<Autor>{pelluzzi, brannholt, quorrin}, "1980",
      "New York", "McGraw-Hill"));
  adicionarPublicacao(std::make_unique<PublicacaoWeb>(
      "W1026", "Novamente Brannholt e a teoria do movimento browniano.",
      std::vector<Autor>{ketterby}, "2005", "pt.wikipedia.org"));
  adicionarPublicacao(std::make_unique<PublicacaoLivro>("L0093", "Influencia",
                                                        std::vector<Autor>{zambrelli}, "1987",
                                                        "Port Harcourt", "H. Sauvenne"));
  adicionarPublicacao(std::make_unique<PublicacaoPeriodico>(
      "P1032", "The framing of decisions and the psychology of choice",
      std::vector<Autor>{morvak, haldemark}, "1981", "science", "811", "4481", "453", "458"));
  adicionarPublicacao(std::make_unique<PublicacaoPeriodico>(
      "P1019",
      "Understanding why crime fell in the 1990s: Four factors that explain the decline and six "
      "that do not",
      std::vector<Autor>{pradlow}, "1981", "Journal of Economic perspectives", "18", "1", "163",
      "190"));
}

void Catalogo::listarPublicacoes() const {
  escreveLinha("\n\nLista de Publicacoes:\n");
  escreveLinha("   Ref.  Tipo  ");
  escreveLinha(kTracejado);
  for (const auto& publ : listaPublicacoes) {
    publ->printItemLista();
    escreveLinha();
  }
}

// The reference comes by value, as the catalogue's interface has always
// taken it; the lookup only reads it.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
const PublicacaoBase* Catalogo::encontrarPublicacao(std::string ref) const {
  for (const auto& publ : listaPublicacoes) {
    if (publ->getReferencia() == ref) return publ.get();
  }
  return nullptr;
}

void Catalogo::consultarPublicacao() const {
  std::string refAux;
  if (!pedeReferencia(refAux)) return;
  // The reference is not needed after the lookup: the lookup takes it, so
  // that a long line is not copied.
  const PublicacaoBase* aptRef = encontrarPublicacao(std::move(refAux));
  if (aptRef != nullptr) {
    aptRef->printTodaInformacao();
  } else {
    escreveLinha("\n\n      AVISO - Referencia nao existe! \n\n");
  }
}

void Catalogo::gerarCitacoes() const {
  std::vector<const PublicacaoBase*> listaRef;
  listaRef.reserve(listaPublicacoes.size());
  std::string refAux;
  char resposta = 'S';
  // At the end of the input, the citations asked for so far are still written.
  while ((resposta == 'S' || resposta == 's') && pedeReferencia(refAux)) {
    const PublicacaoBase* aptRef = encontrarPublicacao(refAux);
    if (aptRef != nullptr) {
      listaRef.push_back(aptRef);
    } else {
      escreveLinha("   ", refAux, ": Referencia nao encontrada");
    }
    if (!pergunta("   Mais referencias? [S/N]: ") || !leEscolha("SsNn", kMaisInvalida, resposta))
      break;
  }

  escreveLinha("\n\n   Lista de Citacoes solicitadas:");
  escreveLinha(kTracejado);
  for (const PublicacaoBase* publ : listaRef) {
    escreveLinha("   Ref: ", publ->getReferencia());
    escreveLinha("      ", publ->constroiCitacao());
  }
}

void Catalogo::adicionarPublicacao(std::unique_ptr<PublicacaoBase> publ) {
  listaPublicacoes.push_back(std::move(publ));
}
