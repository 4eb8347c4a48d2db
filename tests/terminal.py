#!/usr/bin/env python3
"""Runs the program in a pseudo-terminal and types at it as a person would:
each answer is typed only once its prompt is on the screen, so a prompt that
stays in a buffer while the program waits makes the test fail.

usage: terminal.py [--prazo SECONDS] [-k PATTERN] PROGRAM [ARGUMENT...]

PROGRAM with its arguments may be a wrapper around the program, such as an
emulator; --prazo is how long a wait lasts before it fails; -k runs only the
cases whose name it matches.
"""

from apoio import (MAIS, MAIS_INVALIDA, MENU, MENU_INVALIDA, NAO_ENCONTRADA, PAUSA, REFERENCIA,
                   TRACOS, Caso, Terminal, espera_leitura, leituras, principal)


def sessao_completa(t):
    """Types a session through every command at the program in Terminal `t`,
    each answer once its prompt shows, to the end."""
    t.espera(b"a carregar lista de Publicacoes ...\n")
    t.espera(MENU)
    t.escreve(b"2\r")
    t.espera(b"Consultar Publicacoes\n\n" + REFERENCIA)
    t.escreve(b"L0093\r")
    t.espera(b"         Edicao : H. Sauvenne ( Port Harcourt, 1987 )\n")
    t.espera(b"            Zambrelli, L. K., (1987), \"Influencia\", Port Harcourt: H. Sauvenne\n")
    t.espera(PAUSA)
    t.escreve(b"\r")
    t.espera(MENU)
    t.escreve(b"3\r")
    t.espera(b"Gerar Citacoes:\n\n" + REFERENCIA)
    t.escreve(b"P1032\r")
    t.espera(MAIS)
    t.escreve(b"s\r")
    t.espera(REFERENCIA)
    t.escreve(b"nada\r")
    t.espera(b"   nada" + NAO_ENCONTRADA + MAIS)
    t.escreve(b"x\r")
    t.espera(MAIS_INVALIDA)
    t.escreve(b"N\r")
    t.espera(b"   Lista de Citacoes solicitadas:\n   " + b"-" * 107 + b"\n   Ref: P1032\n"
             b"      Morvak, U. & Haldemark, C., (1981), \"The framing of decisions and the "
             b"psychology of choice\", science, 811, (4481), pg. 453-458\n")
    t.espera(PAUSA)
    t.escreve(b"\r")
    t.espera(MENU)
    t.escreve(b"9\r")
    t.espera(MENU_INVALIDA)
    t.escreve(b"4\r")
    t.espera(TRACOS)
    estado = t.termina()
    assert estado == 0, f"exit status {estado}"
    assert t.ecra[t.lido:] == b"", f"written after leaving: {t.ecra[t.lido:]!r}"


def consulta_e_cita(c):
    sessao_completa(Terminal(c.programa))


def consulta_e_cita_num_terminal_nao_bloqueante(c):
    # The terminal's streams set non-blocking: a read before the answer is
    # typed, or a write, may fail for now (EAGAIN), and the program must wait
    # instead. The screen, typed echo and all, is that of a blocking one.
    bloqueante = Terminal(c.programa)
    sessao_completa(bloqueante)
    t = Terminal(c.programa, nao_bloqueante=True)
    sessao_completa(t)
    assert t.ecra == bloqueante.ecra, (t.ecra[-300:], bloqueante.ecra[-300:])


def ctrl_d_no_menu(c):
    t = Terminal(c.programa)
    t.espera(MENU)
    t.escreve(b"\x04")
    estado = t.termina()
    assert estado == 0, f"exit status {estado}"
    assert t.ecra.endswith(MENU + b"\r\n"), t.ecra[-100:]


def ctrl_d_depois_de_uma_referencia(c):
    # The first Ctrl-D hands over the typed text; once the program has taken
    # it and waits for more, the second Ctrl-D ends the input.
    t = Terminal(c.programa)
    t.espera(MENU)
    t.escreve(b"2\r")
    t.espera(REFERENCIA)
    feitas = leituras(t.pid)
    t.escreve(b"L0004\x04")
    espera_leitura(t.pid, feitas)
    t.escreve(b"\x04")
    t.espera(b"            Brannholt, T., (2013), \"Brannholt on politics\", : "
             b"Princeton University Press\n")
    estado = t.termina()
    assert estado == 0, f"exit status {estado}"


CASOS = [
    Caso("consulta_e_cita", consulta_e_cita),
    Caso("consulta_e_cita_num_terminal_nao_bloqueante",
         consulta_e_cita_num_terminal_nao_bloqueante),
    Caso("ctrl_d_no_menu", ctrl_d_no_menu),
    Caso("ctrl_d_depois_de_uma_referencia", ctrl_d_depois_de_uma_referencia),
]

if __name__ == "__main__":
    principal(CASOS, __doc__, terminal=True)
