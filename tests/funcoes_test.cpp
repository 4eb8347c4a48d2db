// Tests of the console routines: the choice protocol, the pause, the line
// reads, the menu, and how the dialogue stands after a failure.
#include "funcoes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "Consola.h"
#include "captura.h"

namespace {

TEST(FuncoesTest, ChoiceProtocolDiscardsOneCharacterAfterEachAnswer) {
  struct Caso {
    std::string entrada;
    bool lida;
    char escolha;
    std::string saida;
    std::string resto;
  };
  const std::string m = "<invalida>";
  const std::vector<Caso> casos = {
      {"1\nresto", true, '1', "", "resto"},
      {"12\n", true, '1', "", "\n"},
      {"x\n2\n", true, '2', m, ""},
      {"\n12\n", true, '2', m, ""},  // Enter alone: its next character goes too
      {std::string("\0\n\xff\n\r\n3", 7), true, '3', m + m + m, ""},
      {"3", true, '3', "", ""},  // no character left to discard: the answer stands
      {"", false, 0, "", ""},
      {"x\n", false, 0, m, ""},  // the end comes after the question
      {"x", false, 0, "", ""},   // the end is known: the question is not asked
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(legivel(caso.entrada));
    char escolha = 0;
    bool lida = false;
    std::string resto;
    EXPECT_EQ(dialogo(
                  caso.entrada, [&] { lida = leEscolha("123", m.c_str(), escolha); }, &resto),
              caso.saida);
    EXPECT_EQ(lida, caso.lida);
    if (caso.lida) {
      EXPECT_EQ(escolha, caso.escolha);
    }
    EXPECT_EQ(resto, caso.resto);
  }
}

TEST(FuncoesTest, PauseResetsTheInputStateAndTakesOneCharacter) {
  std::string resto;
  EXPECT_EQ(dialogo(
                "abc\n",
                [&] {
                  std::cin.setstate(std::ios::failbit);
                  EnterContinuar();
                  EXPECT_TRUE(std::cin.good());
                  EXPECT_EQ(estadoDialogo(), Estado::continua);
                },
                &resto),
            "\n\n   [Enter] para continuar...");
  EXPECT_EQ(resto, "bc\n");
  EXPECT_EQ(dialogo("",
                    [&] {
                      EnterContinuar();
                      EXPECT_EQ(estadoDialogo(), Estado::entradaTerminada);
                    }),
            "\n\n   [Enter] para continuar...");
}

// A failbit alone, as a caller's extraction that found no number leaves
// it, is not the end of the input: the dialogue goes on, and reads read.
TEST(FuncoesTest, AFailbitAloneOnTheInputIsNoEnd) {
  dialogo("x", [] {
    std::cin.setstate(std::ios::failbit);
    EXPECT_EQ(estadoDialogo(), Estado::continua);
    char c = 0;
    EXPECT_TRUE(leCaracter(c));
    EXPECT_EQ(c, 'x');
    std::cin.clear();
  });
}

// Once the end of the input is known, a question is not asked, nor is one
// asked after a failed read; while the dialogue goes on, it is.
TEST(FuncoesTest, AQuestionIsAskedOnlyWhileAnAnswerCanCome) {
  bool perguntou = true;
  EXPECT_EQ(dialogo("",
                    [&] {
                      char c = 0;
                      EXPECT_FALSE(leCaracter(c));
                      perguntou = pergunta("   Referencia: ");
                    }),
            "");
  EXPECT_FALSE(perguntou);
  {
    EntradaQueFalha teclado("");
    CapturaSaida ecra;
    char c = 0;
    EXPECT_FALSE(leCaracter(c));
    EXPECT_FALSE(pergunta("   Referencia: "));
    EXPECT_EQ(ecra.texto(), "");
  }
  EXPECT_EQ(dialogo("", [&] { perguntou = pergunta("   Referencia: "); }), "   Referencia: ");
  EXPECT_TRUE(perguntou);
}

TEST(FuncoesTest, LineReadsKeepEveryByteButTheEndOfLine) {
  std::string linha;
  bool lida = false;
  std::string resto;
  const auto le = [&] { lida = leLinha(linha); };
  dialogo(std::string(" a\0b\r \nseguinte", 15), le, &resto);
  EXPECT_TRUE(lida);
  EXPECT_EQ(linha, std::string(" a\0b\r ", 6));
  EXPECT_EQ(resto, "seguinte");
  dialogo("\n", [&] { lida = leLinha(linha); });
  EXPECT_TRUE(lida);
  EXPECT_EQ(linha, "");
  dialogo("", [&] { lida = leLinha(linha); });
  EXPECT_FALSE(lida);
}

// Runs the reads of a prompt's answer on a screen, made from `argumentos`,
// that fails at once, and checks that none of them takes a character.
template <typename Ecra, typename... Argumentos>
void nenhumaLeituraDepoisDaFalha(const std::string& esperado, Argumentos... argumentos) {
  EntradaSimulada teclado("2\nL0004\n");
  Ecra ecra(argumentos...);
  std::cout << "   Referencia: ";
  char c = 0;
  std::string linha;
  EXPECT_FALSE(leCaracter(c));
  EXPECT_FALSE(leLinha(linha));
  EXPECT_FALSE(leEscolha("2", "", c));
  EXPECT_EQ(teclado.consumidos(), 0);
  EXPECT_EQ(ecra.texto(), esperado);
  EXPECT_EQ(estadoDialogo(), Estado::saidaFalhou);
}

TEST(FuncoesTest, NoReadIsTriedOnceTheOutputHasFailed) {
  {
    SCOPED_TRACE("the write fails");
    nenhumaLeituraDepoisDaFalha<SaidaLimitada>("   ", size_t{3});
  }
  {
    // The prompt was taken, but not shown: a read would wait unseen.
    SCOPED_TRACE("the flush before the read fails");
    nenhumaLeituraDepoisDaFalha<SaidaQueFalhaAoSincronizar>("   Referencia: ");
  }
}

TEST(FuncoesTest, AFailedReadIsNotTakenForTheEndOfTheInputAndKeepsItsReason) {
  {
    // A failure for which the system gave no reason has none, whatever
    // errno held before the read.
    EntradaQueFalha teclado("", 0);
    CapturaSaida ecra;
    errno = EPERM;
    char c = 0;
    EXPECT_FALSE(leCaracter(c));
    EXPECT_EQ(estadoDialogo(), Estado::entradaFalhou);
    EXPECT_EQ(razaoDaFalha(), 0);
    errno = EACCES;  // nor what errno holds after it
    EXPECT_EQ(razaoDaFalha(), 0);
  }
  {
    EntradaQueFalha teclado("1");
    CapturaSaida ecra;
    char c = 0;
    EXPECT_TRUE(leCaracter(c));
    EXPECT_EQ(estadoDialogo(), Estado::continua);
    EXPECT_FALSE(leCaracter(c));
    EXPECT_EQ(estadoDialogo(), Estado::entradaFalhou);
    EXPECT_EQ(razaoDaFalha(), EIO);
  }
  {
    // Unlike the end of the input, a failure after the answer loses the answer.
    EntradaQueFalha teclado("1");
    CapturaSaida ecra;
    char escolha = 0;
    EXPECT_FALSE(leEscolha("1", "", escolha));
  }
  // After those failures, a dialogue that has none, or that meets the end of
  // its input, has no read's reason to tell.
  char c = 0;
  dialogo("1", [&] {
    EXPECT_TRUE(leCaracter(c));
    EXPECT_EQ(razaoDaFalha(), 0);
    EXPECT_FALSE(leCaracter(c));
    EXPECT_EQ(estadoDialogo(), Estado::entradaTerminada);
    EXPECT_EQ(razaoDaFalha(), 0);
  });
}

TEST(FuncoesTest, OfTwoFailuresTheFirstIsTold) {
  // A read fails, then the line that the program still ends fails too.
  EntradaQueFalha teclado("");
  SaidaLimitada ecra(0);
  char c = 0;
  EXPECT_FALSE(leCaracter(c));
  std::cout << std::endl;
  EXPECT_TRUE(ecra.falhou());
  EXPECT_EQ(estadoDialogo(), Estado::entradaFalhou);
}

// The program's writes, against the stream's own insertions and std::endl
// on the same kind of output: the same bytes reach it, and the stream ends
// good, failed or bad alike (whether a write tried on a bad stream adds
// failbit as well is each library's choice), whether the output takes
// everything, fails part way through a text, or fails at each flush.
template <typename Saida, typename... Argumentos>
void escreveComoAsInsercoes(const Argumentos&... argumentos) {
  const auto escreveTudo = [](auto escreveLinhaDe, auto escreveDe) {
    escreveLinhaDe("ab", std::string("cd"));
    escreveDe("ef");
    escreveLinhaDe("gh");
  };
  std::string texto;
  bool falhou = false;
  bool mau = false;
  {
    Saida saida(argumentos...);
    escreveTudo([](const auto&... p) { escreveLinha(p...); },
                [](const auto&... p) { escreve(p...); });
    texto = saida.texto();
    falhou = std::cout.fail();
    mau = std::cout.bad();
    std::cout.clear();
  }
  Saida saida(argumentos...);
  escreveTudo([](const auto&... p) { (std::cout << ... << p) << std::endl; },
              [](const auto&... p) { (std::cout << ... << p); });
  EXPECT_EQ(legivel(texto), legivel(saida.texto()));
  EXPECT_EQ(falhou, std::cout.fail());
  EXPECT_EQ(mau, std::cout.bad());
  std::cout.clear();
}

TEST(FuncoesTest, WritesGiveWhatTheStreamsInsertionsGiveAndStopAtTheFirstFailure) {
  {
    SCOPED_TRACE("the output takes everything");
    escreveComoAsInsercoes<CapturaSaida>();
  }
  for (const size_t limite : {size_t{0}, size_t{1}, size_t{4}, size_t{5}, size_t{7}}) {
    SCOPED_TRACE("the output is full after " + std::to_string(limite) + " characters");
    escreveComoAsInsercoes<SaidaLimitada>(limite);
  }
  {
    SCOPED_TRACE("the output fails at each flush");
    escreveComoAsInsercoes<SaidaQueFalhaAoSincronizar>();
  }
}

TEST(FuncoesTest, FailureReasonsAreInPortugueseWhereTheProgramKnowsThem) {
  const struct {
    int erro;
    const char* razao;
  } casos[] = {
      {ENOSPC, "sem espaco no dispositivo"},
      {EPIPE, "tubo fechado pelo leitor"},
      {EBADF, "descritor invalido"},
      {EIO, "erro de entrada/saida"},
      {EFBIG, "ficheiro demasiado grande"},
      {EISDIR, "e uma pasta"},
      {EACCES, "sem permissao"},
      {EPERM, "operacao nao permitida"},
      {EINVAL, "argumento invalido"},
      {EAGAIN, "recurso temporariamente indisponivel"},
      {EWOULDBLOCK, "recurso temporariamente indisponivel"},
      {EINTR, "chamada interrompida"},
      {ENXIO, "dispositivo inexistente"},
      {EROFS, "sistema de ficheiros so de leitura"},
  };
  for (const auto& caso : casos) EXPECT_EQ(razaoDoErro(caso.erro), caso.razao) << caso.erro;
  // Any other reason is the system's own.
  EXPECT_EQ(razaoDoErro(ENOENT), std::generic_category().message(ENOENT));
  EXPECT_FALSE(razaoDoErro(ENOENT).empty());
}

TEST(FuncoesTest, IsNumberAcceptsDigitsOnly) {
  const struct {
    const char* texto;
    bool numero;
  } casos[] = {
      {"2013", true},  {"1990", true},   {"0", true},      {"9", true},     {"", true},
      {"20a3", false}, {"20 13", false}, {" 2013", false}, {"-1", false},   {"+1", false},
      {"1.5", false},  {"19:0", false},  {"/1", false},    {"\xb2", false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(legivel(caso.texto));
    EXPECT_EQ(isNumber(caso.texto), caso.numero);
  }
}

TEST(FuncoesTest, MenuIsWrittenWithItsPaddingAndLeavesTheCursorOnThePrompt) {
  const std::string tracos(64, '-');
  EXPECT_EQ(dialogo("", [] { displayMenu(); }),
            "\n" + std::string(62, '-') + "\n" + " Publicacoes" + std::string(33, ' ') + "\n" +
                tracos + "\n" + "   [1] Listar Publicacoes" + std::string(31, ' ') + "\n" +
                "   [2] Consultar Publicacao" + std::string(29, ' ') + "\n" +
                "   [3] Gerar Citacoes" + std::string(35, ' ') + "\n" + "   [4] Sair do Programa" +
                std::string(33, ' ') + "\n" + tracos + "\n" + "        Seleccione uma opcao: ");
}

}  // namespace
