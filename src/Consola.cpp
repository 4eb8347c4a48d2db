// The console: the output buffer behind std::cout, the reads from std::cin,
// and the reasons and words of a failure.
//
// Why it is fast. The dialogue writes a few hundred short texts between two
// reads, and each end of line is a flush: the cost is in the calls around
// the bytes, not in the bytes. So the texts of one call of escreve or
// escreveLinha, the line's end included, go straight into std::cout's
// buffer together (inline: one check of the stream and of the room, and
// the copies, of lengths known where the texts are written), skipping the
// sentry and the formatting of an insertion; each flush is one fwrite to a
// C stream that has no buffer of its own, and so no fflush to pay; and a
// read takes each character with one getc from C's stdin, which std::cin
// reads through (or straight from std::cin's buffer, when it has another),
// the stream's state looked at only where a read met an end. How the
// dialogue stands is the streams' own state bits, read inline.
#include "Consola.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

using traits = std::istream::traits_type;

// The slot of a stream's words (std::ios_base::iword) that keeps the error
// number of its failure, beside the state bits that tell of it.
int indiceDaRazao() {
  static const int indice = std::ios_base::xalloc();
  return indice;
}

long& razao(std::ios_base& stream) { return stream.iword(indiceDaRazao()); }

// True when error number `erro` says that the read or write would have had
// to wait: the stream is non-blocking (another program can leave a terminal
// so), and nothing was there yet, or no room. The two numbers are one on
// most systems, two on Windows.
bool teriaDeEsperar(int erro) {
  return erro == static_cast<int>(std::errc::resource_unavailable_try_again) ||
         erro == static_cast<int>(std::errc::operation_would_block);
}

// The buffer that std::cin had when the program started: the standard
// one, which reads C's stdin and, as the streams are synchronised with C's
// by default, keeps none of its characters, so that taking them from stdin
// itself is the same read. Taken at start-up, before anything can have
// given std::cin another. <iostream>'s own start-up object, ahead of this
// in the file, has made std::cin, and reading its buffer throws nothing.
// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init,cert-err58-cpp)
const std::streambuf* const kBufferInicialDoCin = std::cin.rdbuf();

// One try at std::cin's next character, through its buffer, which may
// throw: then the stream is left bad.
traits::int_type tiraDoBuffer() {
  try {
    return std::cin.rdbuf()->sbumpc();
  } catch (...) {
    std::cin.setstate(std::ios::badbit);
    return traits::eof();
  }
}

// One try at std::cin's next character: from C's stdin with one getc while
// std::cin reads through its first buffer, and straight from its buffer
// otherwise; the stream's own checks around each character, or the
// buffer's virtual call, would cost more than it. eof when none came.
inline traits::int_type tenta() {
  if (std::cin.rdbuf() == kBufferInicialDoCin) return std::getc(stdin);
  return tiraDoBuffer();
}

// What tira does once a try gave no character: while stdin says it would
// have to wait, waits and tries again; at the end of the input leaves the
// stream at its end and failed, as after its own reads. std::cin reads
// through C's stdin, which tells a read error from an end only by its error
// flag: then the stream is left bad.
traits::int_type tiraDepoisDeNada() {
  Pausa pausa;
  while (esperaPor(stdin, pausa)) {
    const traits::int_type lido = tenta();
    if (!traits::eq_int_type(lido, traits::eof()) || std::cin.bad()) return lido;
  }
  std::cin.setstate(std::ferror(stdin) != 0 ? std::ios::badbit
                                            : std::ios::eofbit | std::ios::failbit);
  return traits::eof();
}

// Takes the next character of std::cin, or eof, the stream then at its end
// or bad. The usual case, a character there, is one try, inline.
inline traits::int_type tira() {
  const traits::int_type lido = tenta();
  if (!traits::eq_int_type(lido, traits::eof()) || std::cin.bad()) return lido;
  return tiraDepoisDeNada();
}

// As os.flush(), straight to the stream's buffer, whatever buffer it is:
// the stream's flush, where BufferDeSaida::entrega is its own buffer's.
void sincroniza(std::ostream& os) {
  if (os.rdstate() == std::ios::goodbit && os.rdbuf()->pubsync() == -1) {
    os.setstate(std::ios::badbit);
  }
}

// Runs `leitura` on std::cin once std::cout has shown everything it holds,
// unless the dialogue has already stopped. True when it read something; a
// read that failed part way keeps its reason and reports nothing.
template <typename Leitura>
bool le(Leitura leitura) {
  sincroniza(std::cout);
  if (estadoDialogo() != Estado::continua) return false;
  int& numero = errno;  // reached once: each use of the name is a call
  const int antes = numero;
  numero = 0;
  const bool lido = leitura();
  if (!std::cin.bad()) {
    numero = antes;
    return lido;
  }
  razao(std::cin) = numero;
  return false;
}

// A line longer than this is taken in blocks that are set aside whole as
// they fill, rather than copied into one twice as long each time it is
// full, and put together once at its end, each block given back as it is
// copied: so the memory it uses is about its own length (and a fifth at
// most), where a doubling string's last copy uses up to twice it. Only the
// address space that it reserves is twice it, for the moment of the join.
constexpr std::size_t kBloco = std::size_t{1} << 20;

// Joins `blocos`, then `linha`, into `linha`, each block given back as soon
// as it is copied.
void junta(std::vector<std::string>& blocos, std::string& linha) {
  std::size_t tamanho = linha.size();
  for (const std::string& bloco : blocos) tamanho += bloco.size();
  std::string inteira;
  inteira.reserve(tamanho);
  for (std::string& bloco : blocos) {
    inteira += bloco;
    std::string().swap(bloco);
  }
  inteira += linha;
  linha = std::move(inteira);
}

// The words of the failure line, a reason from the program's own table, or
// nullptr for one that it does not word.
const char* razaoPropria(int erro) {
  static const struct {
    std::errc codigo;
    const char* razao;
  } kRazoes[] = {
      {std::errc::no_space_on_device, "sem espaco no dispositivo"},
      {std::errc::broken_pipe, "tubo fechado pelo leitor"},
      {std::errc::bad_file_descriptor, "descritor invalido"},
      {std::errc::io_error, "erro de entrada/saida"},
      {std::errc::file_too_large, "ficheiro demasiado grande"},
      {std::errc::is_a_directory, "e uma pasta"},
      {std::errc::permission_denied, "sem permissao"},
      {std::errc::operation_not_permitted, "operacao nao permitida"},
      {std::errc::invalid_argument, "argumento invalido"},
      {std::errc::resource_unavailable_try_again, "recurso temporariamente indisponivel"},
      {std::errc::operation_would_block, "recurso temporariamente indisponivel"},
      {std::errc::interrupted, "chamada interrompida"},
      {std::errc::no_such_device_or_address, "dispositivo inexistente"},
      {std::errc::read_only_file_system, "sistema de ficheiros so de leitura"},
  };
  for (const auto& r : kRazoes) {
    if (static_cast<int>(r.codigo) == erro) return r.razao;
  }
  return nullptr;
}

// The failure line, put together in place: it needs no heap, so that it can
// tell of a heap that is exhausted. A reason too long for it is cut.
class LinhaDeFalha {
 public:
  void junta(std::string_view texto) {
    const std::size_t cabe = std::min(texto.size(), texto_.size() - 1 - tamanho_);
    tamanho_ += texto.copy(texto_.data() + tamanho_, cabe);
  }
  // Ends the line, and writes it on std::cerr in one piece: one system
  // write, which no other writer on standard error can come between. Where
  // standard error is a pipe whose reader has gone, that write fails
  // (SIGPIPE ignored for it) rather than end the program by the signal: the
  // exit status still tells of the failure, which no one else can now.
  void escreve() {
    texto_.at(tamanho_++) = '\n';  // junta keeps this last place free
#if defined(SIGPIPE)
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
#endif
    std::cerr.write(texto_.data(), static_cast<std::streamsize>(tamanho_));
    std::cerr.flush();
  }

 private:
  std::array<char, 256> texto_{};
  std::size_t tamanho_ = 0;
};

// Writes the one line on standard error that says what failed, and the
// reason when the system gave one; yields the program's status.
int falhou(const char* oQue, int erro) {
  LinhaDeFalha linha;
  linha.junta("catalogo: ");
  linha.junta(oQue);
  if (erro != 0) {
    linha.junta(": ");
    if (const char* propria = razaoPropria(erro)) {
      linha.junta(propria);
    } else {
      try {
        linha.junta(std::generic_category().message(erro));
      } catch (const std::bad_alloc&) {
        linha.junta("?");  // the system's words need the heap
      }
    }
  }
  linha.escreve();
  return EXIT_FAILURE;
}

}  // namespace

int terminaDialogo() {
  // The status covers everything written, the last bytes included.
  std::cout.flush();
  switch (estadoDialogo()) {
    case Estado::saidaFalhou:
      return falhou("erro ao escrever na saida padrao", razaoDaFalha());
    case Estado::entradaFalhou:
      return falhou("erro ao ler a entrada padrao", razaoDaFalha());
    default:
      return EXIT_SUCCESS;
  }
}

bool esperaPor(std::FILE* f, Pausa& pausa) {
  if (std::ferror(f) == 0 || !teriaDeEsperar(errno)) return false;
  std::clearerr(f);
  std::this_thread::sleep_for(pausa.proxima());
  return true;
}

void escreveNoBuffer(std::string_view texto) {
  if (std::cout.rdstate() != std::ios::goodbit) return;
  const auto tamanho = static_cast<std::streamsize>(texto.size());
  if (std::cout.rdbuf()->sputn(texto.data(), tamanho) != tamanho) {
    std::cout.setstate(std::ios::badbit);
  }
}

std::ostream& fimDeLinha(std::ostream& os) {
  if (os.rdstate() != std::ios::goodbit) return os;
  std::streambuf* const buffer = os.rdbuf();
  if (traits::eq_int_type(buffer->sputc('\n'), traits::eof()) || buffer->pubsync() == -1) {
    os.setstate(std::ios::badbit);
  }
  return os;
}

bool leCaracter(char& c) {
  return le([&c] {
    const auto lido = tira();
    if (traits::eq_int_type(lido, traits::eof())) return false;
    c = traits::to_char_type(lido);
    return true;
  });
}

bool leLinha(std::string& linha) {
  return le([&linha] {
    linha.clear();
    std::vector<std::string> blocos;  // only for a long line
    std::size_t postos = 0;           // the characters in `blocos`
    for (;;) {
      const auto lido = tira();
      const bool fim = traits::eq_int_type(lido, traits::eof());
      const char c = traits::to_char_type(lido);
      if (fim || c == '\n') {
        if (!blocos.empty()) junta(blocos, linha);
        return !fim || !linha.empty();
      }
      if (linha.size() == linha.capacity() && linha.size() >= kBloco) {
        postos += linha.size();
        blocos.push_back(std::move(linha));
        linha = std::string();
        linha.reserve(std::max(kBloco, postos / 4));
      }
      linha += c;
    }
  });
}

std::string razaoDoErro(int erro) {
  if (const char* propria = razaoPropria(erro)) return propria;
  return std::generic_category().message(erro);
}

int razaoDaFalha() {
  switch (estadoDialogo()) {
    case Estado::entradaFalhou:
      return static_cast<int>(razao(std::cin));
    case Estado::saidaFalhou:
      return static_cast<int>(razao(std::cout));
    default:
      return 0;
  }
}

int terminaSemMemoria() {
  // Of two failures, the first is told.
  const Estado antes = estadoDialogo();
  if (antes == Estado::saidaFalhou || antes == Estado::entradaFalhou) return terminaDialogo();
  // What was written stands, its last line ended, as after a failed read.
  fimDeLinha(std::cout);
  return falhou("memoria esgotada", 0);
}

// Inline, and ahead of its callers, so that a flush (each end of line)
// costs in the usual case the one write that takes the whole text and no
// call more; errno is reached once, through its address, as each use of
// its name is a call. A write that took less goes on in entregaResto.
inline bool BufferDeSaida::entrega() {
  const auto tamanho = static_cast<std::size_t>(pptr() - pbase());
  if (tamanho == 0) return true;
  const std::string_view texto(pbase(), tamanho);
  pbump(-static_cast<int>(tamanho));
  int& numero = errno;
  const int antes = numero;
  numero = 0;
  const std::size_t escrito = destinoSemBuffer_
                                  ? std::fwrite(texto.data(), 1, texto.size(), destino_)
                                  : entregaAosBytes(texto);
  if (escrito == texto.size()) {
    numero = antes;
    return true;
  }
  return entregaResto(texto.substr(escrito), escrito > 0, antes);
}

BufferDeSaida::BufferDeSaida(std::ostream& stream, std::FILE* destino)
    : stream_(stream),
      anterior_(stream.rdbuf()),
      doCoutAnterior_(ultimoDoCout()),
      destino_(destino),
      destinoSemBuffer_(std::setvbuf(destino, nullptr, _IONBF, 0) == 0) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  razao(stream_) = 0;
  if (&stream_ == &std::cout) ultimoDoCout() = this;
  stream_.rdbuf(this);
}

BufferDeSaida::~BufferDeSaida() {
  entrega();
  // The output buffer made for std::cout before this one, if any, is known
  // again.
  if (&stream_ == &std::cout) ultimoDoCout() = doCoutAnterior_;
  stream_.rdbuf(anterior_);
  razao(stream_) = 0;
}

int BufferDeSaida::erro() const { return static_cast<int>(razao(stream_)); }

BufferDeSaida::int_type BufferDeSaida::overflow(int_type c) {
  if (!entrega()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

// A text that fits is copied at once; a longer one goes the base class's
// way, which hands the buffer over each time it is full.
std::streamsize BufferDeSaida::xsputn(const char_type* s, std::streamsize n) {
  if (poe(std::string_view(s, static_cast<std::size_t>(n)))) return n;
  return std::streambuf::xsputn(s, n);
}

int BufferDeSaida::sync() { return entrega() ? 0 : -1; }

bool BufferDeSaida::entregaResto(std::string_view resto, bool tomouAlgo, int antes) {
  Pausa pausa;
  for (;;) {
    if (resto.empty()) {
      errno = antes;
      return true;
    }
    if (tomouAlgo) {
      // A short write: the rest is tried again at once, and the wait, if
      // one follows, starts afresh. A write that then takes nothing tells
      // whether the stream would block or has failed.
      std::clearerr(destino_);
      pausa = Pausa();
    } else if (!esperaPor(destino_, pausa)) {
      break;
    }
    errno = 0;
    const std::size_t escrito = destinoSemBuffer_
                                    ? std::fwrite(resto.data(), 1, resto.size(), destino_)
                                    : entregaAosBytes(resto);
    resto.remove_prefix(escrito);
    tomouAlgo = escrito > 0;
  }
  if (razao(stream_) == 0) razao(stream_) = errno;
  return false;
}

// A C stream that kept its buffer may drop what it held when a write of it
// fails (the GNU C library does), without telling how much it had written:
// so it is given one byte at a time, each flushed before the next, and a
// flush that fails has written nothing of it.
std::size_t BufferDeSaida::entregaAosBytes(std::string_view texto) {
  std::size_t escrito = 0;
  for (const char c : texto) {
    if (std::fputc(static_cast<unsigned char>(c), destino_) == EOF || std::fflush(destino_) != 0) {
      break;
    }
    ++escrito;
  }
  return escrito;
}
