// Tests of the console: what each flush of its output buffer hands over, a
// failed write's reason, the waits for a stream that would block, and the
// line that ends a dialogue that failed.
#include "Consola.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#if defined(__GLIBC__) && defined(__GLIBCXX__)
#include <ext/stdio_sync_filebuf.h>
#endif

#include "captura.h"

namespace {

// A C stream, closed when this goes, even after a failed assertion.
struct Fecha {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using Stream = std::unique_ptr<std::FILE, Fecha>;

Stream abre(const char* nome, const char* modo) { return Stream(std::fopen(nome, modo)); }

// A temporary file, read back whole at any time.
class Ficheiro {
 public:
  std::FILE* get() const { return ficheiro_.get(); }
  // Everything written so far; later writes still go to the end.
  std::string conteudo() {
    std::string dados;
    if (std::fseek(get(), 0, SEEK_SET) != 0) return "(not read back)";
    char bloco[4096];
    for (size_t n; (n = std::fread(bloco, 1, sizeof bloco, get())) > 0;) dados.append(bloco, n);
    std::fseek(get(), 0, SEEK_END);
    return dados;
  }

 private:
  Stream ficheiro_{std::tmpfile()};
};

// A new empty file in the system's temporary folder, of a name that no
// other test run takes (several may run at once), removed when this goes,
// even after a failed assertion. nome() is empty where none could be made.
class FicheiroNomeado {
 public:
  FicheiroNomeado() {
    std::random_device aleatorio;
    std::error_code erro;
    const auto pasta = std::filesystem::temp_directory_path(erro);
    for (int tentativa = 0; tentativa < 100 && !erro && nome_.empty(); ++tentativa) {
      const std::string nome =
          (pasta / ("consola_test_" + std::to_string(aleatorio()) + ".tmp")).string();
      if (std::filesystem::exists(nome, erro)) continue;
      if (abre(nome.c_str(), "wb") != nullptr) nome_ = nome;
    }
  }
  FicheiroNomeado(const FicheiroNomeado&) = delete;
  FicheiroNomeado& operator=(const FicheiroNomeado&) = delete;
  ~FicheiroNomeado() {
    if (!nome_.empty()) std::remove(nome_.c_str());
  }
  const std::string& nome() const { return nome_; }

 private:
  std::string nome_;
};

TEST(ConsolaTest, HandsWhatWasWrittenOverAtEachFlushOnly) {
  Ficheiro ficheiro;
  ASSERT_NE(ficheiro.get(), nullptr);
  std::ostream stream(nullptr);
  std::streambuf* anterior = stream.rdbuf();
  {
    BufferDeSaida saida(stream, ficheiro.get());
    EXPECT_EQ(stream.rdbuf(), &saida);
    stream << "   Referencia: ";
    EXPECT_EQ(ficheiro.conteudo(), "");
    stream.flush();
    EXPECT_EQ(ficheiro.conteudo(), "   Referencia: ");
    stream << "linha" << std::endl << "resto";
    EXPECT_EQ(ficheiro.conteudo(), "   Referencia: linha\n");
    EXPECT_EQ(saida.erro(), 0);
  }
  // Destroyed: what was left is written, and the stream has its buffer back.
  EXPECT_EQ(ficheiro.conteudo(), "   Referencia: linha\nresto");
  EXPECT_EQ(stream.rdbuf(), anterior);
}

TEST(ConsolaTest, WritesMoreThanItsBufferHoldsWholeAndInOrder) {
  Ficheiro ficheiro;
  ASSERT_NE(ficheiro.get(), nullptr);
  std::string esperado;
  for (int i = 0; i < 5000; ++i) esperado += std::to_string(i) + (i % 7 == 0 ? "\n" : " ");
  esperado += std::string("\0\r\x1a\xff", 4);  // bytes pass unchanged
  std::ostream stream(nullptr);
  {
    BufferDeSaida saida(stream, ficheiro.get());
    stream << esperado.substr(0, 10);
    for (char c : esperado.substr(10, 20000)) stream.put(c);
    stream << esperado.substr(20010);
  }
  EXPECT_EQ(ficheiro.conteudo(), esperado);
}

// The dialogue's own writes to std::cout, with the console as its buffer:
// texts that fit what is left of the buffer, that fill it to the brim, and
// that are longer than all of it arrive whole and in order; once the console
// is gone, they go to the buffer that std::cout had before.
TEST(ConsolaTest, TheDialoguesWritesThroughStdCoutArriveWholeAndInOrder) {
  Ficheiro ficheiro;
  ASSERT_NE(ficheiro.get(), nullptr);
  std::string esperado;
  std::string depois;
  {
    CapturaSaida ecra;
    {
      BufferDeSaida consola(std::cout, ficheiro.get());
      for (const size_t tamanho : {size_t{8191}, size_t{1}, size_t{2}, size_t{8192}, size_t{10000},
                                   size_t{3}, size_t{8190}}) {
        const std::string texto(tamanho, static_cast<char>('a' + tamanho % 26));
        escreve(texto, "|");
        esperado += texto + "|";
      }
      escreveLinha("fim");
      esperado += "fim\n";
      EXPECT_TRUE(std::cout.good());
    }
    escreveLinha("depois");
    depois = ecra.texto();
  }
  EXPECT_EQ(ficheiro.conteudo(), esperado);
  EXPECT_EQ(depois, "depois\n");
}

// A text that the output does not take whole makes std::cout bad at once,
// before any end of line, and the dialogue has stopped: whether the text
// goes through a console or any other buffer.
TEST(ConsolaTest, ATextNotTakenWholeMakesTheOutputBadAtOnce) {
  const struct {
    std::size_t limite;
    std::string texto;
  } casos[] = {{0, "x"}, {2, "abc"}, {5, "Opcao: "}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(legivel(caso.texto) + " on an output full after " + std::to_string(caso.limite));
    SaidaLimitada ecra(caso.limite);
    escreve(caso.texto);
    EXPECT_TRUE(std::cout.bad());
    EXPECT_EQ(estadoDialogo(), Estado::saidaFalhou);
    escreve("mais");
    EXPECT_EQ(ecra.texto(), caso.texto.substr(0, caso.limite));
  }
  const Stream cheio = abre("/dev/full", "wb");
  if (cheio == nullptr) return;
  BufferDeSaida consola(std::cout, cheio.get());
  escreve(std::string(10000, 'x'));  // more than the console holds: it hands some over
  EXPECT_TRUE(std::cout.bad());
  EXPECT_EQ(estadoDialogo(), Estado::saidaFalhou);
}

// Texts written together (escreve, escreveLinha) go into the buffer in one
// copy when they fit what is left of it, and one by one otherwise: what is
// handed over before the line's flush is, either way, whole buffers filled
// to the brim, each once a byte more has come, and then the line.
TEST(ConsolaTest, TextsWrittenTogetherAreHandedOverAsIfOneByOne) {
  constexpr size_t kBuffer = 8192;
  for (const size_t antes :
       {size_t{0}, size_t{8188}, size_t{8189}, size_t{8190}, size_t{8192}, size_t{8193}}) {
    SCOPED_TRACE(antes);
    Ficheiro ficheiro;
    ASSERT_NE(ficheiro.get(), nullptr);
    const std::string enchimento(antes, 'x');
    const std::string longo(kBuffer + 5, 'L');
    std::string esperado = enchimento + "ab" + "c";
    std::string entregue;
    {
      CapturaSaida ecra;
      BufferDeSaida consola(std::cout, ficheiro.get());
      escreve(enchimento);
      escreve("ab", std::string("c"));
      entregue = ficheiro.conteudo();
      escreveLinha(std::string_view("de"), "f");
      esperado += "def\n";
      EXPECT_EQ(ficheiro.conteudo(), esperado);
      escreveLinha("g", longo, "h");
      esperado += "g" + longo + "h\n";
      EXPECT_TRUE(std::cout.good());
      EXPECT_EQ(ecra.texto(), "");
    }
    const size_t escritos = antes + 3;
    EXPECT_EQ(entregue, esperado.substr(0, (escritos - 1) / kBuffer * kBuffer));
    EXPECT_EQ(ficheiro.conteudo(), esperado);
  }
}

// The texts of std::cout go to the output buffer made for it while it is
// std::cout's buffer: not to one made for another stream, not to one that
// another buffer has since taken the place of, and, of two made for it, to
// the later while it lives and then to the earlier.
TEST(ConsolaTest, StdCoutsTextsGoToTheOutputBufferThatItWritesThrough) {
  Ficheiro primeiro;
  Ficheiro segundo;
  Ficheiro outro;
  ASSERT_NE(primeiro.get(), nullptr);
  ASSERT_NE(segundo.get(), nullptr);
  ASSERT_NE(outro.get(), nullptr);
  std::string noEcra;
  {
    CapturaSaida ecra;
    std::ostream stream(nullptr);
    {
      BufferDeSaida deOutro(stream, outro.get());
      escreveLinha("ao ecra");
    }
    {
      BufferDeSaida exterior(std::cout, primeiro.get());
      escreveLinha("um");
      {
        BufferDeSaida interior(std::cout, segundo.get());
        escreveLinha("dois");
        {
          CapturaSaida capturaPorCima;
          escreveLinha("por cima");
          escreve("por", "cima");
          EXPECT_EQ(capturaPorCima.texto(), "por cima\nporcima");
        }
        escreveLinha("tres");
      }
      escreveLinha("quatro");
    }
    escreveLinha("fim");
    noEcra = ecra.texto();
  }
  EXPECT_EQ(noEcra, "ao ecra\nfim\n");
  EXPECT_EQ(outro.conteudo(), "");
  EXPECT_EQ(primeiro.conteudo(), "um\nquatro\n");
  EXPECT_EQ(segundo.conteudo(), "dois\ntres\n");
}

// A write that the system refuses marks the stream bad and keeps the reason.
TEST(ConsolaTest, AFailedWriteMarksTheStreamBadAndKeepsTheSystemsReason) {
  const FicheiroNomeado ficheiro;
  ASSERT_FALSE(ficheiro.nome().empty());
  const Stream soLeitura = abre(ficheiro.nome().c_str(), "rb");
  ASSERT_NE(soLeitura, nullptr);
  std::ostream stream(nullptr);
  BufferDeSaida saida(stream, soLeitura.get());
  stream << "perdido" << std::endl;
  EXPECT_TRUE(stream.bad());
  EXPECT_NE(saida.erro(), 0);
}

TEST(ConsolaTest, AFullDeviceGivesNoSpaceAndTheFirstReasonIsKept) {
  const Stream cheio = abre("/dev/full", "wb");
  if (cheio == nullptr) GTEST_SKIP() << "no /dev/full here";
  const FicheiroNomeado ficheiro;
  ASSERT_FALSE(ficheiro.nome().empty());
  std::ostream stream(nullptr);
  {
    BufferDeSaida saida(stream, cheio.get());
    stream << "perdido";
    EXPECT_FALSE(stream.bad());  // nothing was handed over yet
    stream << std::endl << "mais" << std::endl;
    EXPECT_TRUE(stream.bad());
    EXPECT_EQ(saida.erro(), ENOSPC);
    // The same C stream now on a read-only file: a later failure, with
    // another reason, does not replace the first one.
    ASSERT_EQ(std::freopen(ficheiro.nome().c_str(), "rb", cheio.get()), cheio.get());
    stream.clear();
    stream << "outra" << std::endl;
    EXPECT_TRUE(stream.bad());
    EXPECT_EQ(saida.erro(), ENOSPC);
  }
}

TEST(ConsolaTest, MoreThanTheBufferHoldsWithoutAFlushFailsOnAFullDevice) {
  const Stream cheio = abre("/dev/full", "wb");
  if (cheio == nullptr) GTEST_SKIP() << "no /dev/full here";
  std::ostream stream(nullptr);
  {
    BufferDeSaida saida(stream, cheio.get());
    // A long mistyped reference echoed back: the buffer fills before any
    // end of line, and the write it makes room with fails.
    stream << std::string(10000, 'x');
    EXPECT_TRUE(stream.bad());
    EXPECT_EQ(saida.erro(), ENOSPC);
  }
}

// How many write system calls this process has made, from Linux's
// /proc/self/io; -1 where the system does not count them there.
long long escritasDoSistema() {
#if defined(_WIN32)
  return -1;  // under wine, that file would count wine's own writes
#endif
  const Stream io = abre("/proc/self/io", "r");
  if (io == nullptr) return -1;
  long long escritas = -1;
  char linha[128];
  while (std::fgets(linha, sizeof linha, io.get()) != nullptr) {
    if (std::sscanf(linha, "syscw: %lld", &escritas) == 1) break;
  }
  return escritas;
}

// Each flush makes one system write, whatever it hands over: a prompt, a
// line, or a buffer filled to the brim, more than the C library would hand
// over in one piece from a buffer of its own. The count covers what is
// written before the flush as well: a buffer too small would have written
// part of it already.
TEST(ConsolaTest, EachFlushMakesOneSystemWrite) {
  if (escritasDoSistema() < 0) GTEST_SKIP() << "no count of system writes in /proc/self/io here";
  Ficheiro ficheiro;
  ASSERT_NE(ficheiro.get(), nullptr);
  std::ostream stream(nullptr);
  std::string esperado;
  {
    BufferDeSaida saida(stream, ficheiro.get());
    for (const size_t tamanho : {size_t{1}, size_t{15}, size_t{5000}, size_t{8192}}) {
      SCOPED_TRACE(tamanho);
      const std::string bloco(tamanho, 'x');
      const long long antes = escritasDoSistema();
      stream << bloco;
      stream.flush();
      EXPECT_EQ(escritasDoSistema() - antes, 1);
      esperado += bloco;
    }
  }
  EXPECT_EQ(ficheiro.conteudo(), esperado);
}

#if defined(__GLIBC__)
// A C stream whose every write is refused (nothing written), without an
// error number.
ssize_t recusa(void*, const char*, size_t) { return 0; }

TEST(ConsolaTest, AWriteRefusedWithoutAnErrorNumberGivesNoReason) {
  cookie_io_functions_t funcoes{};
  funcoes.write = recusa;
  const Stream recusador(fopencookie(nullptr, "w", funcoes));
  ASSERT_NE(recusador, nullptr);
  std::ostream stream(nullptr);
  BufferDeSaida saida(stream, recusador.get());
  errno = EPERM;  // left by something before: not the write's reason
  stream << "perdido" << std::endl;
  EXPECT_TRUE(stream.bad());
  EXPECT_EQ(saida.erro(), 0);
}
#endif

#if defined(__GLIBC__)
// A flush hands over to its own C stream only: C's stdout holding bytes that
// it cannot write is none of its business. The GNU C library lets stdout be
// another stream for a while: one on a full device, with bytes waiting.
TEST(ConsolaTest, AFlushGoesToItsOwnStreamOnly) {
  const Stream cheio = abre("/dev/full", "wb");
  if (cheio == nullptr) GTEST_SKIP() << "no /dev/full here";
  ASSERT_EQ(std::setvbuf(cheio.get(), nullptr, _IOFBF, 4096), 0);
  std::fputs("pendente", cheio.get());
  Ficheiro ficheiro;
  ASSERT_NE(ficheiro.get(), nullptr);
  std::FILE* const saidaPadrao = stdout;
  stdout = cheio.get();
  bool bom = false;
  int erro = -1;
  std::ostream stream(nullptr);
  {
    BufferDeSaida saida(stream, ficheiro.get());
    stream << "linha" << std::endl;
    bom = stream.good();
    erro = saida.erro();
  }
  stdout = saidaPadrao;  // its bytes are lost when it is closed, as they must be
  EXPECT_TRUE(bom);
  EXPECT_EQ(erro, 0);
  EXPECT_EQ(ficheiro.conteudo(), "linha\n");
}
#endif

// A console stands for one stream's output: a copy would hand the same
// bytes over twice.
static_assert(!std::is_copy_constructible_v<BufferDeSaida>);
static_assert(!std::is_copy_assignable_v<BufferDeSaida>);

// BufferDeSaida::doCout knows std::cout's console only while it lives, and
// the one before it again when a second one made for std::cout goes; a
// console made for another stream is not std::cout's.
TEST(ConsolaTest, StdCoutsConsoleIsKnownWhileItLivesAndTheOneBeforeItAfter) {
  Ficheiro primeiro;
  Ficheiro segundo;
  ASSERT_NE(primeiro.get(), nullptr);
  ASSERT_NE(segundo.get(), nullptr);
  std::ostream outro(nullptr);
  const BufferDeSaida* const antes = BufferDeSaida::doCout();
  {
    CapturaSaida ecra;
    BufferDeSaida exterior(std::cout, primeiro.get());
    EXPECT_EQ(BufferDeSaida::doCout(), &exterior);
    {
      BufferDeSaida deOutro(outro, segundo.get());
      EXPECT_EQ(BufferDeSaida::doCout(), &exterior);
    }
    {
      BufferDeSaida interior(std::cout, segundo.get());
      EXPECT_EQ(BufferDeSaida::doCout(), &interior);
    }
    EXPECT_EQ(BufferDeSaida::doCout(), &exterior);
    EXPECT_EQ(std::cout.rdbuf(), &exterior);
  }
  EXPECT_EQ(BufferDeSaida::doCout(), antes);
}

// While std::cout writes through another buffer (a test's capture, say),
// the dialogue's writes go to that one, not to the console that lives.
TEST(ConsolaTest, WritesGoWhereStdCoutWritesNowNotToTheConsoleItHad) {
  Ficheiro ficheiro;
  ASSERT_NE(ficheiro.get(), nullptr);
  std::string capturado;
  {
    BufferDeSaida consola(std::cout, ficheiro.get());
    {
      CapturaSaida ecra;
      escreve("ao lado");
      escreveLinha("!");
      capturado = ecra.texto();
    }
    escreveLinha("consola");
  }
  EXPECT_EQ(capturado, "ao lado!\n");
  EXPECT_EQ(ficheiro.conteudo(), "consola\n");
}

// The room of a console's buffer, told by what it does, not by poe: the
// number of bytes that the first hand-over, made when one byte more than
// it holds is written, gives the C stream.
std::size_t espacoDoBuffer() {
  Ficheiro ficheiro;
  if (ficheiro.get() == nullptr) return 0;
  std::ostream stream(nullptr);
  BufferDeSaida saida(stream, ficheiro.get());
  for (std::size_t postos = 0; postos < (std::size_t{1} << 20); ++postos) {
    stream.put('x');
    const std::size_t entregue = ficheiro.conteudo().size();
    if (entregue > 0) return entregue;
  }
  return 0;
}

// poe takes a text that fits the room left, down to the last byte, and
// none of one that does not: whatever was in the buffer before.
TEST(ConsolaTest, PoeTakesATextThatExactlyFillsTheRoomLeftAndNothingOfALongerOne) {
  const std::size_t espaco = espacoDoBuffer();
  ASSERT_GT(espaco, std::size_t{2});
  for (const std::size_t antes : {std::size_t{0}, std::size_t{1}, espaco / 2, espaco - 1}) {
    SCOPED_TRACE(antes);
    Ficheiro ficheiro;
    ASSERT_NE(ficheiro.get(), nullptr);
    std::ostream stream(nullptr);
    {
      BufferDeSaida saida(stream, ficheiro.get());
      const std::string primeiro(antes, 'a');
      const std::string resto(espaco - antes, 'b');
      EXPECT_TRUE(saida.poe(primeiro));
      EXPECT_FALSE(saida.poe(resto + "c"));
      EXPECT_TRUE(saida.poe(resto));
      EXPECT_FALSE(saida.poe(std::string_view("c")));
      EXPECT_TRUE(saida.poe(std::string_view("")));
      EXPECT_EQ(ficheiro.conteudo(), "");  // taken, not handed over
      stream.flush();
      EXPECT_EQ(ficheiro.conteudo(), primeiro + resto);
      EXPECT_TRUE(saida.poe(std::string(espaco, 'd')));  // the flush made all the room again
    }
    EXPECT_EQ(ficheiro.conteudo(), std::string(antes, 'a') + std::string(espaco - antes, 'b') +
                                       std::string(espaco, 'd'));
  }
}

// A flush that has nothing to hand over leaves errno as it found it, as one
// that hands something over does.
TEST(ConsolaTest, AFlushThatWorksLeavesErrnoAsItFoundIt) {
  Ficheiro ficheiro;
  ASSERT_NE(ficheiro.get(), nullptr);
  std::ostream stream(nullptr);
  BufferDeSaida saida(stream, ficheiro.get());
  errno = EPERM;
  stream.flush();
  EXPECT_EQ(errno, EPERM);
  stream << "linha" << std::endl;
  EXPECT_EQ(errno, EPERM);
  EXPECT_TRUE(stream.good());
  EXPECT_EQ(ficheiro.conteudo(), "linha\n");
}

// A C stream with its error flag set, as after a write that the system
// refused: a write to a stream open for reading only.
Stream comErro(const FicheiroNomeado& ficheiro) {
  Stream f = abre(ficheiro.nome().c_str(), "rb");
  if (f != nullptr) std::fputc('x', f.get());
  return f;
}

// esperaPor waits and clears the error for each reason that says the
// stream would block, and only for those, EAGAIN and EWOULDBLOCK alike
// where they are two numbers; for any other it changes nothing.
TEST(ConsolaTest, EsperaPorWaitsForAStreamThatWouldBlockOnly) {
  const FicheiroNomeado ficheiro;
  ASSERT_FALSE(ficheiro.nome().empty());
  const struct {
    int erro;
    bool espera;
  } casos[] = {
      {EAGAIN, true},  {EWOULDBLOCK, true}, {EINTR, false}, {EIO, false},
      {ENOSPC, false}, {EPIPE, false},      {EBADF, false}, {0, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.erro);
    const Stream f = comErro(ficheiro);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(std::ferror(f.get()), 0);
    Pausa pausa;
    errno = caso.erro;
    EXPECT_EQ(esperaPor(f.get(), pausa), caso.espera);
    // The wait took the first pause; a refusal left them all.
    EXPECT_EQ(pausa.proxima(), std::chrono::milliseconds(caso.espera ? 2 : 1));
    EXPECT_EQ(std::ferror(f.get()) != 0, !caso.espera);
    if (!caso.espera) {
      EXPECT_EQ(errno, caso.erro);
    }
  }
  // A stream without an error has nothing to wait for, whatever errno says.
  const Stream f = abre(ficheiro.nome().c_str(), "rb");
  ASSERT_NE(f, nullptr);
  Pausa pausa;
  errno = EAGAIN;
  EXPECT_FALSE(esperaPor(f.get(), pausa));
  EXPECT_EQ(pausa.proxima(), std::chrono::milliseconds(1));
}

TEST(ConsolaTest, ThePausesDoubleFromOneMillisecondUpToFifty) {
  Pausa pausa;
  std::vector<long long> pausas;
  for (int i = 0; i < 9; ++i) pausas.push_back(pausa.proxima().count());
  EXPECT_EQ(pausas, (std::vector<long long>{1, 2, 4, 8, 16, 32, 50, 50, 50}));
}

// What std::cerr receives while it lives.
class CapturaErro {
 public:
  std::string texto() const { return buffer_.str(); }

 private:
  std::ostringstream buffer_;
  TrocaBuffer troca_{std::cerr, buffer_.rdbuf()};
};

// The words of a reason outside the program's table: the generic
// category's (the C library's), which on Windows are not the system
// category's.
std::string palavrasGenericas(int erro) { return std::generic_category().message(erro); }

// The end of a dialogue: its status, and the one line on standard error
// after a failure, with the reason when the system gave one and without
// any when it gave none.
TEST(ConsolaTest, TheEndOfADialogueGivesItsStatusAndOneLineAfterAFailure) {
  const std::string leitura = "catalogo: erro ao ler a entrada padrao";
  const struct {
    const char* nome;
    std::string entrada;
    std::string linha;
    int erro;  // the read fails after the input, with this reason, unless -1
    int estado;
  } casos[] = {
      {"the dialogue went on", "12", "", -1, EXIT_SUCCESS},
      {"the input is over", "", "", -1, EXIT_SUCCESS},
      {"a read failed", "", leitura + ": erro de entrada/saida\n", EIO, EXIT_FAILURE},
      {"a read failed with no reason", "", leitura + "\n", 0, EXIT_FAILURE},
      {"a reason outside the table", "", leitura + ": " + palavrasGenericas(ENOENT) + "\n", ENOENT,
       EXIT_FAILURE},
      {"another one", "", leitura + ": " + palavrasGenericas(EDOM) + "\n", EDOM, EXIT_FAILURE},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    std::string linha;
    int estado = -1;
    std::vector<std::string> descargas;
    {
      std::unique_ptr<EntradaSimulada> teclado;
      std::unique_ptr<EntradaQueFalha> falha;
      if (caso.erro < 0) {
        teclado = std::make_unique<EntradaSimulada>(caso.entrada);
      } else {
        falha = std::make_unique<EntradaQueFalha>(caso.entrada, caso.erro);
      }
      CapturaDescargas ecra;
      CapturaErro erro;
      char c = 0;
      escreve("Opcao: ");
      while (leCaracter(c)) {
      }
      escreve("adeus");
      estado = terminaDialogo();
      linha = erro.texto();
      descargas = ecra.descargas();
    }
    EXPECT_EQ(estado, caso.estado);
    EXPECT_EQ(linha, caso.linha);
    // The last bytes are handed over before the status is told.
    EXPECT_EQ(descargas, (std::vector<std::string>{"Opcao: ", "adeus"}));
  }
}

// The last bytes, with no end of line, that a full device refuses at the
// end: that is a failed write too.
TEST(ConsolaTest, TheEndOfADialogueFailsWhenItsLastBytesCannotBeWritten) {
  const Stream cheio = abre("/dev/full", "wb");
  if (cheio == nullptr) GTEST_SKIP() << "no /dev/full here";
  int estado = -1;
  std::string linha;
  {
    CapturaErro erro;
    BufferDeSaida consola(std::cout, cheio.get());
    escreve("Opcao: ");
    estado = terminaDialogo();
    linha = erro.texto();
  }
  EXPECT_EQ(estado, EXIT_FAILURE);
  EXPECT_EQ(linha, "catalogo: erro ao escrever na saida padrao: sem espaco no dispositivo\n");
}

// A console that failed and has gone leaves no reason behind, nor does it
// give one to a console made after it on the same stream: a later failure
// of std::cout, where the system gives none, has none.
TEST(ConsolaTest, AConsoleThatFailedAndWentLeavesNoReasonBehind) {
  const Stream cheio = abre("/dev/full", "wb");
  if (cheio == nullptr) GTEST_SKIP() << "no /dev/full here";
  Ficheiro ficheiro;
  ASSERT_NE(ficheiro.get(), nullptr);
  {
    BufferDeSaida consola(std::cout, cheio.get());
    escreveLinha("perdido");
    ASSERT_EQ(razaoDaFalha(), ENOSPC);
    {
      BufferDeSaida seguinte(std::cout, ficheiro.get());
      EXPECT_EQ(seguinte.erro(), 0);
      EXPECT_EQ(estadoDialogo(), Estado::continua);
      escreveLinha("escrito");
      EXPECT_EQ(seguinte.erro(), 0);
    }
    escreveLinha("perdido outra vez");  // the first console fails again, then goes
    ASSERT_EQ(razaoDaFalha(), ENOSPC);
  }
  EXPECT_EQ(ficheiro.conteudo(), "escrito\n");
  EXPECT_TRUE(std::cout.good());
  SaidaLimitada ecra(0);
  CapturaErro erro;
  escreveLinha("perdido");
  EXPECT_EQ(estadoDialogo(), Estado::saidaFalhou);
  EXPECT_EQ(razaoDaFalha(), 0);
  EXPECT_EQ(terminaDialogo(), EXIT_FAILURE);
  EXPECT_EQ(erro.texto(), "catalogo: erro ao escrever na saida padrao\n");
}

// Out of memory: the last line written is ended, and the line on standard
// error says so, with no reason; a failure before it is told instead.
TEST(ConsolaTest, OutOfMemoryEndsTheLastLineAndSaysSoUnlessAFailureCameFirst) {
  {
    SCOPED_TRACE("nothing failed before");
    CapturaSaida ecra;
    CapturaErro erro;
    escreve("   Referencia: ");
    EXPECT_EQ(terminaSemMemoria(), EXIT_FAILURE);
    EXPECT_EQ(ecra.texto(), "   Referencia: \n");
    EXPECT_EQ(erro.texto(), "catalogo: memoria esgotada\n");
  }
  {
    SCOPED_TRACE("a read failed before");
    EntradaQueFalha teclado("", EIO);
    CapturaSaida ecra;
    CapturaErro erro;
    char c = 0;
    EXPECT_FALSE(leCaracter(c));
    EXPECT_EQ(terminaSemMemoria(), EXIT_FAILURE);
    EXPECT_EQ(erro.texto(), "catalogo: erro ao ler a entrada padrao: erro de entrada/saida\n");
  }
  {
    SCOPED_TRACE("a write failed before");
    SaidaLimitada ecra(3);
    CapturaErro erro;
    escreveLinha("   Referencia: ");
    EXPECT_EQ(terminaSemMemoria(), EXIT_FAILURE);
    EXPECT_EQ(ecra.texto(), "   ");
    EXPECT_EQ(erro.texto(), "catalogo: erro ao escrever na saida padrao\n");
  }
}

// A reason outside the program's table is in the words of the generic
// category, not the system's (which differ on Windows).
TEST(ConsolaTest, AReasonOutsideTheTableIsInTheCLibrarysWords) {
  for (const int erro : {ENOENT, EDOM, ERANGE, ECHILD, ENOEXEC, E2BIG, EMFILE, ESPIPE}) {
    SCOPED_TRACE(erro);
    EXPECT_EQ(razaoDoErro(erro), palavrasGenericas(erro));
    EXPECT_FALSE(razaoDoErro(erro).empty());
  }
}

// Lines far longer than any that is typed (a file given as the input, say)
// are read whole, every byte in its place, whether they end with an end of
// line or with the input; a read that fails part way gives no line.
TEST(ConsolaTest, LongLinesAreReadWholeAndAFailurePartWayGivesNone) {
  const std::size_t mega = std::size_t{1} << 20;
  const auto linhaDe = [](std::size_t tamanho, unsigned semente) {
    std::string linha(tamanho, ' ');
    for (std::size_t i = 0; i < tamanho; ++i) {
      linha[i] = static_cast<char>('!' + (i * 7 + semente + i / 4093) % 90);
    }
    return linha;
  };
  std::vector<std::string> linhas;
  for (const std::size_t tamanho : {mega - 1, mega, mega + 1, 2 * mega, 5 * mega + 3}) {
    linhas.push_back(linhaDe(tamanho, static_cast<unsigned>(linhas.size())));
  }
  std::string entrada;
  for (const std::string& linha : linhas) entrada += linha + "\n";
  entrada += "curta\n" + linhaDe(3 * mega + 5, 9);  // the last one has no end of line
  linhas.push_back("curta");
  linhas.push_back(linhaDe(3 * mega + 5, 9));
  std::vector<std::string> lidas;
  dialogo(entrada, [&] {
    for (std::string linha; leLinha(linha);) lidas.push_back(linha);
    EXPECT_EQ(estadoDialogo(), Estado::entradaTerminada);
  });
  ASSERT_EQ(lidas.size(), linhas.size());
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lidas[i].size(), linhas[i].size());
    EXPECT_TRUE(lidas[i] == linhas[i]);  // not printed: megabytes
  }
  for (const std::size_t tamanho : {std::size_t{3}, 3 * mega + 5}) {
    SCOPED_TRACE(tamanho);
    EntradaQueFalha teclado(linhaDe(tamanho, 1));
    CapturaSaida ecra;
    std::string linha;
    EXPECT_FALSE(leLinha(linha));
    EXPECT_EQ(estadoDialogo(), Estado::entradaFalhou);
  }
}

#if defined(__GLIBC__)
// Where a glibc cookie stream's writes go, as a non-blocking device would
// take them: each of the first `esperas` writes takes up to `porVez` bytes
// and says that the rest would block; it takes up to `limite` bytes in all,
// then is full.
struct Destino {
  std::string recebido;
  int esperas = 0;
  std::size_t porVez = 0;
  std::size_t limite = std::string::npos;
  std::size_t maiorEscrita = 0;  // the most bytes that one write was given
};

ssize_t escreveNoDestino(void* cookie, const char* dados, size_t n) {
  Destino& destino = *static_cast<Destino*>(cookie);
  destino.maiorEscrita = std::max(destino.maiorEscrita, n);
  std::size_t cabe = std::min(n, destino.limite - destino.recebido.size());
  if (destino.esperas > 0) {
    --destino.esperas;
    cabe = std::min(cabe, destino.porVez);
    errno = EAGAIN;
  } else if (cabe < n) {
    errno = ENOSPC;
  }
  destino.recebido.append(dados, cabe);
  return static_cast<ssize_t>(cabe);
}

Stream abreDestino(Destino& destino) {
  cookie_io_functions_t funcoes{};
  funcoes.write = escreveNoDestino;
  return Stream(fopencookie(&destino, "w", funcoes));
}

// A C stream over `destino` holding a byte that it cannot write now: the
// GNU C library refuses to drop the buffer of such a stream.
Stream abreComUmByteRetido(Destino& destino) {
  Stream f = abreDestino(destino);
  if (f == nullptr) return f;
  std::fputc('?', f.get());
  destino.esperas = 1;
  return f;
}

// A console over a C stream that keeps its buffer: the console's setvbuf
// is refused, and the stream is given a buffer again after it. The byte it
// held is lost, as such a stream loses it.
struct ConsolaSobreStreamComBuffer {
  explicit ConsolaSobreStreamComBuffer(Destino& destino)
      : f(abreComUmByteRetido(destino)), consola(stream, f.get()) {
    std::clearerr(f.get());
    destino.esperas = 0;
    bufferDeVolta = std::setvbuf(f.get(), nullptr, _IOFBF, 4096) == 0;
  }
  Stream f;
  std::ostream stream{nullptr};
  BufferDeSaida consola;
  bool bufferDeVolta = false;
};

// Over a C stream that kept its buffer, each flush hands everything
// written over, reports success, and leaves errno as it found it; a wait
// in the middle loses and repeats nothing; a device that fills up part way
// has taken everything before the byte it refused.
TEST(ConsolaTest, OverACStreamThatKeptItsBufferEachFlushHandsEverythingOver) {
  const std::string longo = [] {
    std::string texto;
    for (int i = 0; texto.size() < 20000; ++i) texto += std::to_string(i) + ' ';
    return texto;
  }();
  const struct {
    const char* nome;
    int esperas;
    std::size_t limite;
  } casos[] = {
      {"the stream takes everything", 0, std::string::npos},
      {"it would block now and then", 7, std::string::npos},
      {"it fills up", 0, 5},
      {"it fills up in the long text", 0, 30 + longo.size() / 2},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Destino destino;
    ConsolaSobreStreamComBuffer c(destino);
    ASSERT_NE(c.f, nullptr);
    ASSERT_TRUE(c.bufferDeVolta);
    destino.esperas = caso.esperas;
    destino.limite = caso.limite;
    std::string escrito;
    errno = EPERM;
    for (const std::string& parte :
         {std::string("Opcao: "), std::string("linha\n"), longo, std::string("fim")}) {
      c.stream << parte;
      escrito += parte;
      c.stream.flush();
      const std::string esperado = escrito.substr(0, caso.limite);
      EXPECT_EQ(destino.recebido, esperado);
      if (esperado == escrito) {
        EXPECT_TRUE(c.stream.good());
        EXPECT_EQ(c.consola.erro(), 0);
        EXPECT_EQ(errno, EPERM);
      } else {
        EXPECT_TRUE(c.stream.bad());
        EXPECT_EQ(c.consola.erro(), ENOSPC);
        c.stream.clear();
      }
    }
    EXPECT_EQ(destino.esperas, 0);        // every wait was met
    EXPECT_EQ(destino.maiorEscrita, 1u);  // a byte at a time, each flushed at once
  }
}

// A C stream that has no buffer: a flush that the system tells to wait,
// before it takes anything or part way, waits and then hands the rest
// over, reporting success and leaving errno as it found it.
TEST(ConsolaTest, AFlushThatMustWaitHandsEverythingOverOnceAndLeavesErrno) {
  const struct {
    int esperas;
    std::size_t porVez;
  } casos[] = {{1, 0}, {3, 4}, {5, 1}, {2, 0}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.esperas) + " waits, " + std::to_string(caso.porVez) +
                 " bytes taken before each");
    Destino destino;
    const Stream f = abreDestino(destino);
    ASSERT_NE(f, nullptr);
    std::ostream stream(nullptr);
    BufferDeSaida saida(stream, f.get());
    destino.esperas = caso.esperas;
    destino.porVez = caso.porVez;
    errno = EPERM;
    stream << "   Referencia: " << std::flush;
    EXPECT_EQ(destino.recebido, "   Referencia: ");
    EXPECT_TRUE(stream.good());
    EXPECT_EQ(saida.erro(), 0);
    EXPECT_EQ(errno, EPERM);
    EXPECT_EQ(destino.esperas, 0);
  }
}
#endif

#if defined(__GLIBC__) && defined(__GLIBCXX__)
// Where a glibc cookie stream's reads come from: `dados`, with a read told
// that it would block before the bytes at each of `esperas` (offsets, in
// order), and after them the end, or a failure with `erro` when it is not
// 0.
struct Origem {
  std::string dados;
  std::vector<std::size_t> esperas;
  int erro = 0;
  std::size_t lidos = 0;
};

ssize_t leDaOrigem(void* cookie, char* dados, size_t n) {
  Origem& origem = *static_cast<Origem*>(cookie);
  std::size_t ate = origem.dados.size();
  if (!origem.esperas.empty()) {
    if (origem.esperas.front() == origem.lidos) {
      origem.esperas.erase(origem.esperas.begin());
      errno = EAGAIN;
      return -1;
    }
    ate = origem.esperas.front();
  }
  if (origem.lidos == ate) {
    if (origem.erro == 0) return 0;
    errno = origem.erro;
    return -1;
  }
  const std::size_t dar = std::min(n, ate - origem.lidos);
  origem.dados.copy(dados, dar, origem.lidos);
  origem.lidos += dar;
  return static_cast<ssize_t>(dar);
}

// Makes std::cin read from `origem` through C's stdin while it lives, as
// it reads from a terminal or pipe.
class EntradaDeOrigem {
 public:
  explicit EntradaDeOrigem(Origem& origem) {
    cookie_io_functions_t funcoes{};
    funcoes.read = leDaOrigem;
    f_.reset(fopencookie(&origem, "r", funcoes));
    if (f_ == nullptr) return;
    buffer_ = std::make_unique<__gnu_cxx::stdio_sync_filebuf<char>>(f_.get());
    troca_ = std::make_unique<TrocaBuffer>(std::cin, buffer_.get());
    stdin = f_.get();
  }
  EntradaDeOrigem(const EntradaDeOrigem&) = delete;
  EntradaDeOrigem& operator=(const EntradaDeOrigem&) = delete;
  ~EntradaDeOrigem() { stdin = stdin_; }
  bool aberta() const { return f_ != nullptr; }

 private:
  std::FILE* const stdin_ = stdin;
  Stream f_;
  std::unique_ptr<__gnu_cxx::stdio_sync_filebuf<char>> buffer_;
  std::unique_ptr<TrocaBuffer> troca_;
};

// Reads that the system tells to wait, at the start, inside a line and
// before the end or a failure, wait and go on: nothing is lost, the end
// met after a wait is an end, a failure after one is a failure, and a read
// that works leaves errno as it found it.
TEST(ConsolaTest, AReadThatMustWaitWaitsAndGoesOn) {
  const struct {
    const char* nome;
    Origem origem;
    std::vector<std::string> linhas;
    Estado estado;
    int razao;
  } casos[] = {
      {"at the start", {"1\nabc\n", {0}}, {"1", "abc"}, Estado::entradaTerminada, 0},
      {"inside a line", {"1\nabc\nde", {3, 3, 4}}, {"1", "abc", "de"}, Estado::entradaTerminada, 0},
      {"before the end", {"1\n", {2}}, {"1"}, Estado::entradaTerminada, 0},
      {"before a failure", {"1\nab", {2, 3}, EIO}, {"1"}, Estado::entradaFalhou, EIO},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Origem origem = caso.origem;
    std::vector<std::string> linhas;
    Estado estado = Estado::continua;
    int razao = -1;
    {
      EntradaDeOrigem teclado(origem);
      ASSERT_TRUE(teclado.aberta());
      CapturaSaida ecra;
      errno = EPERM;
      char c = 0;
      if (leCaracter(c)) {
        linhas.emplace_back(1, c);
        EXPECT_EQ(errno, EPERM);
        EXPECT_TRUE(leCaracter(c));
        EXPECT_EQ(c, '\n');
      }
      for (std::string linha; leLinha(linha);) {
        linhas.push_back(linha);
        EXPECT_EQ(errno, EPERM);
      }
      estado = estadoDialogo();
      razao = razaoDaFalha();
    }
    EXPECT_EQ(linhas, caso.linhas);
    EXPECT_EQ(estado, caso.estado);
    EXPECT_EQ(razao, caso.razao);
    EXPECT_TRUE(origem.esperas.empty());  // every wait was met
  }
}
#endif

}  // namespace
