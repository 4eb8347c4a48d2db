#!/bin/sh
# The installed program checked where there is no Python, as in a minimal
# Debian root: every recorded dialogue of FOLDER (CASE.in, CASE.out) through
# /usr/bin/catalogo, with status 0, nothing on standard error and the
# recorded bytes; then `man catalogo` shows the manual page.
#
#   sh instalado.sh FOLDER
set -eu
[ "$(command -v catalogo)" = /usr/bin/catalogo ]
saida="$(mktemp -d /tmp/catalogo.XXXXXX)"
trap 'rm -rf "$saida"' EXIT
falhou=0
for entrada in "$1"/*.in; do
  caso="${entrada%.in}" nome="$(basename "$entrada")" estado=0
  /usr/bin/catalogo <"$entrada" >"$saida/saida" 2>"$saida/erro" || estado=$?
  if [ "$estado" -ne 0 ] || [ -s "$saida/erro" ] || ! cmp "$caso.out" "$saida/saida"; then
    echo "FAIL $nome: exit status $estado; standard error:" && cat "$saida/erro" && falhou=1
  else
    echo "ok   $nome"
  fi
done
manual="$(MANWIDTH=80 man -P cat catalogo 2>&1)" || true
case "$manual" in
  *'catalogue of publications that writes reference citations'*) echo "man catalogo shows the manual page" ;;
  *) echo "man catalogo does not show the manual page:" && echo "$manual" | head -n 20 && falhou=1 ;;
esac
exit "$falhou"
