"use strict";
// The phone remote: pairs with the code, then sends presses and shows the state the table sends
// back. It never guesses a score of its own.
(function () {
  var words = /*WORDS*/{};
  function t(french) { return words[french] || french; }
  document.querySelectorAll("[data-word]").forEach(function (el) {
    el.textContent = t(el.getAttribute("data-word"));
  });

  var tokenKey = "scorvane-remote-token";
  var statusEl = document.getElementById("status");
  var form = document.getElementById("pairing");
  var board = document.getElementById("board");
  var resultEl = document.getElementById("result");
  var socket = null, retryMs = 500, wasOpen = false, lostOnce = false;

  function token() { try { return localStorage.getItem(tokenKey); } catch (e) { return null; } }
  function setToken(v) {
    try { if (v) localStorage.setItem(tokenKey, v); else localStorage.removeItem(tokenKey); } catch (e) {}
  }
  function status(state, text) {
    statusEl.setAttribute("data-state", state);
    statusEl.textContent = text;
  }
  function codeFromAddress() {
    var m = /^#(\d{6})$/.exec(location.hash);
    return m ? m[1] : null;
  }
  function send(o) {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(o));
  }
  function showPairing(message) {
    board.hidden = true;
    form.hidden = false;
    resultEl.textContent = message || "";
  }
  function showBoard() {
    form.hidden = true;
    board.hidden = false;
  }
  function text(id, value) { document.getElementById(id).textContent = value; }

  function showState(s) {
    var players = s.players || [];
    for (var i = 0; i < 2; ++i) {
      var p = players[i] || {};
      text("name" + i, p.name || "");
      text("total" + i, p.total === null || p.total === undefined ? "0" : String(p.total));
      document.getElementById("player" + i).classList.toggle("at-table", s.atTable === i + 1);
    }
    text("run", String(s.currentRun || 0));
    var c = s.countdown;
    text("clock", c ? String(c.seconds) + " s" : "");
    document.querySelector('[data-action="extension"]').hidden = !c;
  }

  function onMessage(event) {
    var m;
    try { m = JSON.parse(event.data); } catch (e) { return; }
    if (m.type === "paired") {
      setToken(m.token);
      if (codeFromAddress()) history.replaceState(null, "", location.pathname);
      showBoard();
      resultEl.textContent = "";
    } else if (m.type === "welcome") {
      showBoard();
    } else if (m.type === "state") {
      showState(m.score || {});
    } else if (m.type === "result") {
      resultEl.textContent = m.result === "ok" ? ""
        : t("refusé : %1").replace("%1", String(m.result).replace(/^refused: /, ""));
    } else if (m.type === "refused") {
      if (m.reason === "token" && codeFromAddress()) {
        setToken(null); // a token from before: the code in the address pairs anew
        send({ type: "pair", code: codeFromAddress() });
      } else if (m.reason === "token" || m.reason === "forgotten" || m.reason === "unpaired") {
        setToken(null);
        showPairing(m.reason === "forgotten" ? t("Téléphone oublié : entrez le nouveau code") : "");
      } else if (m.reason === "code") {
        showPairing(t("Code refusé"));
      } else if (m.reason === "paused") {
        showPairing(t("Trop d'essais : attendez une minute"));
      } else if (m.reason === "full") {
        showPairing(t("Déjà 4 téléphones associés"));
      }
    }
  }

  function connect() {
    socket = new WebSocket("ws://" + location.host + "/remote/ws");
    socket.onopen = function () {
      retryMs = 500;
      status("connected", t(lostOnce ? "Connexion rétablie" : "Connecté"));
      wasOpen = true;
      var saved = token(), code = codeFromAddress();
      if (saved) send({ type: "hello", token: saved });
      else if (code) send({ type: "pair", code: code });
      else showPairing("");
    };
    socket.onmessage = onMessage;
    socket.onclose = function () {
      if (wasOpen) lostOnce = true;
      wasOpen = false;
      status("lost", t("Connexion perdue, nouvel essai..."));
      setTimeout(connect, retryMs);
      retryMs = Math.min(retryMs * 2, 5000);
    };
  }

  form.addEventListener("submit", function (e) {
    e.preventDefault();
    var code = document.getElementById("code").value.trim();
    if (/^\d{6}$/.test(code)) send({ type: "pair", code: code });
    else resultEl.textContent = t("Code refusé");
  });
  document.querySelectorAll("button[data-action]").forEach(function (b) {
    b.addEventListener("click", function () {
      send({ type: "action", action: b.getAttribute("data-action") });
    });
  });
  connect();
})();
