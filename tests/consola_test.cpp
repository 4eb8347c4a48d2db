// Tests of the console's output buffer: what each flush hands over, and a failed write's
// reason.
#include "Consola.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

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

}  // namespace
