#!/usr/bin/env python3
"""Runs the program in a pseudo-terminal and types at it as a person would:
each answer is typed only once its prompt is on the screen, so a prompt that
stays in a buffer while the program waits makes the test fail.

usage: terminal.py PROGRAM [ARGUMENT...]

PROGRAM with its arguments may be a wrapper around the program, such as an
emulator.
"""
import os
import pty
import select
import signal
import sys
import time

ESPERA = 10  # seconds for the program to show what is expected


ABERTOS = []  # every terminal's program, to be killed if a test leaves it running


class Terminal:
    def __init__(self, programa):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execv(programa[0], programa)
        ABERTOS.append(self)
        self.ecra = b""
        self.lido = 0  # what earlier waits have matched, up to here
        self.terminado = False

    def espera(self, texto):
        """Waits until `texto` shows on the screen after the last match."""
        alvo = texto.encode()
        limite = time.monotonic() + ESPERA
        while alvo not in self.ecra[self.lido:]:
            resta = limite - time.monotonic()
            if resta <= 0 or not self._le(resta):
                raise AssertionError(f"not on the screen: {texto!r}\nscreen tail: "
                                     f"{self.ecra[-400:]!r}")
        self.lido = self.ecra.index(alvo, self.lido) + len(alvo)

    def escreve(self, teclas):
        os.write(self.fd, teclas.encode())

    def termina(self):
        """Reads the screen to the end; returns the exit status. A program
        that has not ended by the deadline is killed, and that fails."""
        limite = time.monotonic() + ESPERA
        while time.monotonic() < limite and self._le(limite - time.monotonic()):
            pass
        while True:
            terminado, estado = os.waitpid(self.pid, os.WNOHANG)
            if terminado:
                self.terminado = True
                return os.waitstatus_to_exitcode(estado)
            if time.monotonic() >= limite:
                self.mata()
                raise AssertionError(f"still running after {ESPERA} s; killed")
            time.sleep(0.01)

    def mata(self):
        if not self.terminado:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
            self.terminado = True
        if self.fd is not None:
            os.close(self.fd)
            self.fd = None

    def _le(self, espera):
        prontos, _, _ = select.select([self.fd], [], [], espera)
        if not prontos:
            return False
        try:
            dados = os.read(self.fd, 4096)
        except OSError:  # the program has ended and closed the terminal
            return False
        self.ecra += dados
        return bool(dados)


MENU = "        Seleccione uma opcao: "
PAUSA = "\r\n\r\n   [Enter] para continuar..."


def consulta_e_cita(programa):
    t = Terminal(programa)
    t.espera("a carregar lista de Publicacoes ...\r\n")
    t.espera(MENU)
    t.escreve("2\r")
    t.espera("Consultar Publicacoes\r\n\r\n   Referencia: ")
    t.escreve("L0093\r")
    t.espera("         Edicao : H. Sauvenne ( Port Harcourt, 1987 )\r\n")
    t.espera("            Zambrelli, L. K., (1987), \"Influencia\", Port Harcourt: H. Sauvenne\r\n")
    t.espera(PAUSA)
    t.escreve("\r")
    t.espera(MENU)
    t.escreve("3\r")
    t.espera("Gerar Citacoes:\r\n\r\n   Referencia: ")
    t.escreve("P1032\r")
    t.espera("   Mais referencias? [S/N]: ")
    t.escreve("s\r")
    t.espera("   Referencia: ")
    t.escreve("nada\r")
    t.espera("   nada: Referencia nao encontrada\r\n   Mais referencias? [S/N]: ")
    t.escreve("x\r")
    t.espera("   Opcao Invalida.\r\n   Mais referencias? [S/N]:")
    t.escreve("N\r")
    t.espera("   Lista de Citacoes solicitadas:\r\n   " + "-" * 107 + "\r\n   Ref: P1032\r\n"
             "      Morvak, U. & Haldemark, C., (1981), \"The framing of decisions and the "
             "psychology of choice\", science, 811, (4481), pg. 453-458\r\n")
    t.espera(PAUSA)
    t.escreve("\r")
    t.espera(MENU)
    t.escreve("9\r")
    t.espera("        Opcao Invalida.\r\n        Por favor tente novamente:")
    t.escreve("4\r")
    t.espera("-" * 64 + "\r\n")
    estado = t.termina()
    assert estado == 0, f"exit status {estado}"
    assert t.ecra[t.lido:] == b"", f"written after leaving: {t.ecra[t.lido:]!r}"


def ctrl_d_no_menu(programa):
    t = Terminal(programa)
    t.espera(MENU)
    t.escreve("\x04")
    estado = t.termina()
    assert estado == 0, f"exit status {estado}"
    assert t.ecra.endswith(MENU.encode() + b"\r\n"), t.ecra[-100:]


def ctrl_d_depois_de_uma_referencia(programa):
    # The first Ctrl-D hands over the typed text, the second ends the input.
    t = Terminal(programa)
    t.espera(MENU)
    t.escreve("2\r")
    t.espera("   Referencia: ")
    t.escreve("L0004\x04")
    time.sleep(0.2)
    t.escreve("\x04")
    t.espera("            Brannholt, T., (2013), \"Brannholt on politics\", : "
             "Princeton University Press\r\n")
    estado = t.termina()
    assert estado == 0, f"exit status {estado}"


def main():
    programa = sys.argv[1:]
    falhas = 0
    for teste in (consulta_e_cita, ctrl_d_no_menu, ctrl_d_depois_de_uma_referencia):
        try:
            teste(programa)
            print(f"ok   {teste.__name__}")
        except AssertionError as e:
            falhas += 1
            print(f"FAIL {teste.__name__}: {e}")
        finally:
            while ABERTOS:
                ABERTOS.pop().mata()
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
