// This page stands at the address that failed: loading it again is the retry.
document.getElementById('yeniden').addEventListener('click', () => location.reload());
