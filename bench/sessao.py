#!/usr/bin/env python3
"""Whole-process benchmark: a long session of every command through the
program and through three replays of the program's own units, side by side,
on three sinks.

The units (bench_grava) are the writes that the program's own buffer hands
over, one per flush, and the input it consumes between them, recorded from
the program's code itself. Each replay makes the same writes, of the same
lengths, and consumes the same input at the same places:
- posix: write(2) and read(2) alone, the floor under every library;
- stdio: fwrite and fflush to an unbuffered stdout, fgets and getc, the
  thinnest path of standard C++, and so the limit that the program is held
  to;
- iostream: std::cout.write and flush, std::getline and get, the floor for
  a program that writes through std::cout.
Before measuring, the writes of the program and of each replay are taken
with strace and must be the recorded ones, count and lengths.

Then: processor time (user and system: what load on a shared machine moves
least) and wall time, medians of interleaved runs pinned to one processor,
with their least and greatest; instructions of a shorter session under
callgrind, which no load moves; peak memory and start-up against the
smallest iostream program. It measures and reports; it fails on no figure,
only when the replays do not write what the program writes.

usage: sessao.py BUILD [--ciclos N] [--repeticoes N] [--ciclos-instrucoes N]
                 [--variante NAME=PROGRAM ...]

BUILD is a build folder of the `bench` preset. Each --variante is another
build of the program, measured beside it.
"""
import argparse
import array
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

REFERENCIAS = ["L0004", "P0026", "L0003", "W1026", "L0093", "P1032", "P1019"]


def sessao(ciclos):
    """Each cycle: two invalid menu answers, the listing, each reference
    consulted and an unknown one, then every reference cited, with an
    unknown one and an invalid answer to the question; then the end."""
    consultas = "".join(f"2\n{r}\n\n" for r in REFERENCIAS + ["X9999"])
    citar = "3\n" + "".join(f"{r}\nS\n" for r in REFERENCIAS) + "X9999\nx\nN\n\n"
    return ("9\nx\n" + "1\n\n" + consultas + citar) * ciclos + "4\n"


def escritas(programa, entrada, pasta):
    """The length of each write(2) that `programa` makes to its standard
    output, read from `entrada`, as strace sees them."""
    traco = os.path.join(pasta, "strace")
    with open(entrada, "rb") as e:
        subprocess.run(["strace", "-qq", "-e", "trace=write", "-e", "signal=none", "-o", traco]
                       + programa, stdin=e, stdout=subprocess.DEVNULL, check=True)
    with open(traco) as t:
        return [int(m.group(2)) for m in
                (re.match(r"write\((\d+),.* = (\d+)$", linha.strip()) for linha in t)
                if m and m.group(1) == "1"]


def corre(medidor, comando, entrada, saida):
    """One run: (wall seconds, processor seconds, peak resident KiB)."""
    r = subprocess.run([medidor, "1", entrada, saida] + comando,
                       capture_output=True, text=True, check=True)
    parede, cpu, memoria = map(int, r.stdout.split())
    return parede / 1e6, cpu / 1e6, memoria


def mede(medidor, casos, saida, repeticoes):
    """Runs the cases in turn, `repeticoes` rounds, so that a change in the
    machine's load falls on all of them alike: their runs, by name."""
    corridas = {nome: [] for nome in casos}
    for _ in range(repeticoes):
        for nome, (comando, entrada) in casos.items():
            corridas[nome].append(corre(medidor, comando, entrada, saida))
    return corridas


def instrucoes(comando, entrada):
    """The instructions that `comando` runs on `entrada`, under callgrind."""
    with open(entrada, "rb") as e:
        r = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"]
                           + comando, stdin=e, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, text=True, check=True)
    return int(re.search(r"Collected : (\d+)", r.stderr).group(1))


def main():
    args = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    args.add_argument("build")
    args.add_argument("--ciclos", type=int, default=2000)
    args.add_argument("--repeticoes", type=int, default=11)
    args.add_argument("--ciclos-instrucoes", type=int, default=100)
    args.add_argument("--variante", action="append", default=[], metavar="NAME=PROGRAM")
    a = args.parse_args()
    bench = os.path.join(a.build, "bench")
    medidor = os.path.join(bench, "bench_mede")
    programa = [os.path.join(a.build, "catalogo")]
    variantes = {nome: [p] for nome, p in (v.split("=", 1) for v in a.variante)}

    # One processor for every run: moving between processors is the largest
    # source of noise in these times.
    if hasattr(os, "sched_setaffinity"):
        os.sched_setaffinity(0, {max(os.sched_getaffinity(0))})

    with tempfile.TemporaryDirectory() as pasta:
        def grava(nome, ciclos):
            """The session file and its recorded units, and the replays."""
            entrada = os.path.join(pasta, nome + ".in")
            unidades = os.path.join(pasta, nome + ".unidades")
            with open(entrada, "w") as f:
                f.write(sessao(ciclos))
            with open(entrada, "rb") as e:
                subprocess.run([os.path.join(bench, "bench_grava"), unidades], stdin=e, check=True)
            replays = {c: [os.path.join(bench, "bench_replay_" + c), unidades]
                       for c in ("posix", "stdio", "iostream")}
            return entrada, unidades, replays

        longa, unidades, replays = grava("longa", a.ciclos)
        gravadas = array.array("i")
        with open(unidades, "rb") as f:
            gravadas.frombytes(f.read())
        esperadas = [u for u in gravadas if u > 0]
        print(f"long session: {a.ciclos} cycles, {len(esperadas)} writes, "
              f"{sum(esperadas)} bytes, {-sum(u for u in gravadas if u < 0)} bytes read")
        for nome, comando in {"program": programa, **replays, **variantes}.items():
            vistas = escritas(comando, longa, pasta)
            if vistas != esperadas:
                diferenca = next((i for i, (x, y) in enumerate(zip(vistas, esperadas)) if x != y),
                                 min(len(vistas), len(esperadas)))
                sys.exit(f"{nome} makes {len(vistas)} writes where the program's units are "
                         f"{len(esperadas)}; they part at write {diferenca}")
        print("the program and each replay make the recorded writes, count and lengths")

        casos = {"program": (programa, longa),
                 **{nome: (c, longa) for nome, c in variantes.items()},
                 **{"replay " + c: (r, longa) for c, r in replays.items()}}
        sinks = {"/dev/null": os.devnull, "file": os.path.join(pasta, "saida"), "pipe": "|"}
        linhas = []
        for sink, saida in sinks.items():
            corridas = mede(medidor, casos, saida, a.repeticoes)
            cpu = {n: statistics.median(c[1] for c in cs) for n, cs in corridas.items()}
            print(f"\n{sink}: medians of {a.repeticoes} interleaved runs, ms")
            print(f"  {'run':<18}{'cpu':>9}{'min':>9}{'max':>9}{'wall':>9}"
                  f"{'cpu / stdio':>13}{'/ iostream':>12}{'/ posix':>9}")
            for nome, cs in corridas.items():
                cpus = [c[1] for c in cs]
                print(f"  {nome:<18}{cpu[nome] * 1e3:>9.2f}{min(cpus) * 1e3:>9.2f}"
                      f"{max(cpus) * 1e3:>9.2f}{statistics.median(c[0] for c in cs) * 1e3:>9.2f}"
                      f"{cpu[nome] / cpu['replay stdio']:>13.2f}"
                      f"{cpu[nome] / cpu['replay iostream']:>12.2f}"
                      f"{cpu[nome] / cpu['replay posix']:>9.2f}")
            linhas.append((sink, cpu["program"] / cpu["replay stdio"]))

        if shutil.which("valgrind"):
            curta, _, replays_curtos = grava("curta", a.ciclos_instrucoes)
            print(f"\ninstructions, {a.ciclos_instrucoes} cycles (callgrind):")
            contas = {nome: instrucoes(c, curta) for nome, c in
                      {"program": programa, **variantes,
                       **{"replay " + c: r for c, r in replays_curtos.items()}}.items()}
            for nome, n in contas.items():
                print(f"  {nome:<18}{n:>14,}{n / contas['replay stdio']:>8.2f}")
        else:
            print("\ninstructions: no valgrind here")

        sair = os.path.join(pasta, "sair.in")
        with open(sair, "w") as f:
            f.write("4\n")
        memoria = mede(medidor, {"program": (programa, longa)}, os.devnull, 3)["program"]
        curtas = mede(medidor, {"program": (programa, sair),
                                "minimal": ([os.path.join(bench, "bench_minimo")], sair)},
                      os.devnull, 10 * a.repeticoes)
        minimo_kib = max(c[2] for c in curtas["minimal"])
        print(f"\npeak memory, long session / minimal iostream program: "
              f"{max(c[2] for c in memoria)} / {minimo_kib} KiB = "
              f"{max(c[2] for c in memoria) / minimo_kib:.2f}")
        arranque = [statistics.median(c[0] for c in curtas[n]) for n in ("program", "minimal")]
        print(f"start and quit / minimal iostream program, wall: "
              f"{arranque[0] * 1e3:.2f} / {arranque[1] * 1e3:.2f} ms = "
              f"{arranque[0] / arranque[1]:.2f}")
        print("\nprogram / stdio replay, processor time: " +
              ", ".join(f"{s} {r:.2f}" for s, r in linhas) + " (limit 1.20)")


if __name__ == "__main__":
    main()
