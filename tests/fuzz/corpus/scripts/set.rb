# frozen_string_literal: true

require "thor"
require "quib/rcfile"

module Quib
  # `quib set ...`: changes the profile and the active account.
  class Set < Thor
    check_unknown_options!

    desc "active SCREEN_NAME [CONSUMER_KEY]", "Set your active account."
    def active(screen_name, consumer_key = nil)
    end
    map %w[account default] => :active

    desc "bio DESCRIPTION", "Edits your Bio information on your Twitter profile."
    def bio(description)
    end

    desc "language LANGUAGE_NAME", "Selects the language you'd like to receive notifications in."
    def language(language_name)
    end

    desc "location PLACE_NAME", "Updates the location field in your profile."
    def location(place_name)
    end

    desc "name NAME", "Sets the name field on your Twitter profile."
    def name(name)
    end

    desc "profile_background_image FILE", "Sets the background image on your Twitter profile."
    method_option "tile", aliases: "-t", type: :boolean, desc: "Whether or not to tile the background image."
    def profile_background_image(file)
    end
    map %w[background background_image] => :profile_background_image

    desc "profile_image FILE", "Sets the image on your Twitter profile."
    def profile_image(file)
    end
    map %w[avatar image] => :profile_image

    desc "website URI", "Sets the website field on your profile."
    def website(uri)
    end
  end
end
