// Tests of the end of a dialogue once no memory is left: an executable of
// its own, since it replaces the allocation of the whole program, which the
// other tests would share.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <new>
#include <streambuf>
#include <string>
#include <string_view>

#include "Consola.h"
#include "captura.h"

namespace {

// While true, every allocation through operator new fails, as it does once
// the heap is exhausted.
bool semMemoria = false;

}  // namespace

void* operator new(std::size_t tamanho) {
  if (!semMemoria) {
    if (void* bloco = std::malloc(tamanho == 0 ? 1 : tamanho)) return bloco;
  }
  throw std::bad_alloc();
}

// Every other form of allocation goes through the one above, and every
// release to free, so that no block is made by one allocator and freed by
// another (a sanitizer's, say, which replaces the forms left to it).
void* operator new[](std::size_t tamanho) { return ::operator new(tamanho); }
void* operator new(std::size_t tamanho, const std::nothrow_t& /*sem*/) noexcept {
  try {
    return ::operator new(tamanho);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t tamanho, const std::nothrow_t& sem) noexcept {
  return ::operator new(tamanho, sem);
}
void operator delete(void* bloco) noexcept { std::free(bloco); }
void operator delete(void* bloco, std::size_t /*tamanho*/) noexcept { std::free(bloco); }
void operator delete(void* bloco, const std::nothrow_t& /*sem*/) noexcept { std::free(bloco); }
void operator delete[](void* bloco) noexcept { std::free(bloco); }
void operator delete[](void* bloco, std::size_t /*tamanho*/) noexcept { std::free(bloco); }
void operator delete[](void* bloco, const std::nothrow_t& /*sem*/) noexcept { std::free(bloco); }

namespace {

// A screen that needs no heap: it keeps what is written to it in place, up
// to its size, and refuses the rest.
class EcraFixo : public std::streambuf {
 public:
  EcraFixo() { setp(texto_.data(), texto_.data() + texto_.size()); }
  std::string texto() const { return {pbase(), static_cast<std::size_t>(pptr() - pbase())}; }

 private:
  std::array<char, 512> texto_{};
};

// std::cout and std::cerr on screens that need no heap while this lives.
struct EcrasFixos {
  EcraFixo saida;
  EcraFixo erro;
  TrocaBuffer trocaSaida{std::cout, &saida};
  TrocaBuffer trocaErro{std::cerr, &erro};
};

// Runs `fim` with every allocation failing, and yields its status.
template <typename Fim>
int semHeap(Fim fim) {
  semMemoria = true;
  const int estado = fim();
  semMemoria = false;
  return estado;
}

TEST(MemoriaTest, TheAllocationReallyFailsWhileTheHeapIsTakenAway) {
  // Called through a pointer, so that no compiler leaves the call out.
  void* (*volatile aloca)(std::size_t) = static_cast<void* (*)(std::size_t)>(&::operator new);
  bool falhou = false;
  semHeap([&falhou, aloca] {
    try {
      ::operator delete(aloca(100));
    } catch (const std::bad_alloc&) {
      falhou = true;
    }
    return 0;
  });
  EXPECT_TRUE(falhou);
  ::operator delete(aloca(100));  // and works again after
}

// Out of memory, the last line written is ended and the failure line is
// written whole, with no heap to make it with.
TEST(MemoriaTest, OutOfMemoryIsToldWithNoHeapLeft) {
  EcrasFixos ecras;
  escreve("   Referencia: ");
  const int estado = semHeap(terminaSemMemoria);
  EXPECT_EQ(estado, EXIT_FAILURE);
  EXPECT_EQ(ecras.saida.texto(), "   Referencia: \n");
  EXPECT_EQ(ecras.erro.texto(), "catalogo: memoria esgotada\n");
}

// A failure's line is written with no heap left too: a reason in the
// program's own words whole, one in the system's words, which would need
// the heap, as a question mark.
TEST(MemoriaTest, AFailuresLineIsWrittenWithNoHeapLeft) {
  const struct {
    int erro;
    const char* linha;
  } casos[] = {
      {EIO, "catalogo: erro ao ler a entrada padrao: erro de entrada/saida\n"},
      {ENOENT, "catalogo: erro ao ler a entrada padrao: ?\n"},
      {0, "catalogo: erro ao ler a entrada padrao\n"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.erro);
    std::string linha;
    int estado = -1;
    {
      EntradaQueFalha teclado("", caso.erro);
      EcrasFixos ecras;
      char c = 0;
      EXPECT_FALSE(leCaracter(c));
      estado = semHeap(terminaDialogo);
      linha = ecras.erro.texto();
    }
    EXPECT_EQ(estado, EXIT_FAILURE);
    EXPECT_EQ(linha, caso.linha);
  }
}

}  // namespace
