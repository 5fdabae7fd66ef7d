'use strict';
// ESLint for the pages and the tools that assemble and lint them; make lint runs it
// (scripts/lint.js), the pages as the scripts the engine runs. One dialect: const and let, no var.
const js = require('@eslint/js');
const globals = require('globals');

const KURALLAR = {
  'no-var': 'error',
  'prefer-const': ['error', { destructuring: 'all' }],
  // A failure caught to be ignored names its error all the same.
  'no-unused-vars': ['error', { caughtErrors: 'none' }],
};

module.exports = [
  { ignores: ['build/**', 'node_modules/**'] },
  js.configs.recommended,
  {
    // The pages: plain scripts in the browser engines of both backends.
    files: ['pages/**/*.js'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'script',
      globals: {
        ...globals.browser,
        // The page library's own globals.
        ZK: 'readonly',
        __msKabuk: 'readonly',
        // The launcher's run-time values, as scripts/lint.js names them.
        __UYGULAMALAR__: 'readonly',
        __SIMGELER__: 'readonly',
      },
    },
    rules: KURALLAR,
  },
  {
    // The tools, run by node.
    files: ['*.js', 'scripts/**/*.js'],
    languageOptions: {
      ecmaVersion: 2023,
      sourceType: 'commonjs',
      globals: { ...globals.node },
    },
    rules: KURALLAR,
  },
];
